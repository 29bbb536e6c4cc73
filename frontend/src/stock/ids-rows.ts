import type { MachineIds } from '../bridge/records';
import { translate } from '../i18n/translate';

export interface IdsRow {
  label: string;
  value: string;
  barcode: boolean;
}

/** The identifiers worth showing, in card order; empty values left out. */
export function idsRows(ids: MachineIds): IdsRow[] {
  const imeiLabel = (i: number) => (ids.imei.length === 1 ? 'IMEI' : `IMEI ${i + 1}`);
  const rows: IdsRow[] = [
    { label: translate('stk.colModelNo'), value: ids.model_number, barcode: false },
    { label: 'Serial', value: ids.serial, barcode: true },
    ...ids.imei.map((value, i) => ({ label: imeiLabel(i), value, barcode: true })),
    { label: 'MAC Wi-Fi', value: ids.wifi_mac, barcode: false },
    { label: 'MAC Bluetooth', value: ids.bt_mac, barcode: false },
  ];
  return rows.filter((row) => row.value !== '');
}
