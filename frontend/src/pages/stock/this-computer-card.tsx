import { useState } from 'react';
import { usbStockAdd } from '../../bridge/commands';
import type { DeviceInfo, SecurityCheck } from '../../bridge/records';
import { translate } from '../../i18n/translate';
import { checkStatusView } from '../../report/check-status-view';
import { IdsCard } from '../../stock/ids-card';
import { stockCsvHeader, stockCsvRow } from '../../stock/stock-csv';
import { stockKey, type StockEntry } from '../../stock/stock-entry';
import { addStock } from '../../stock/stock-store';
import { Icon } from '../../ui/icon';
import { computerCaption, computerEntry, pathTail } from './computer-entry';
import { pathOrNull, useThisComputer } from './use-this-computer';

interface ThisComputerCardProps {
  device: DeviceInfo;
  checks: SecurityCheck[] | null;
  onAdded: (list: StockEntry[]) => void;
}

const warns = (c: SecurityCheck) =>
  (c.id === 'activation_lock' && c.status === 'detected') || (c.id === 'mdm' && (c.status === 'on' || c.status === 'detected'));

/** This computer, its Add button and what the last add wrote to the stick. */
export function ThisComputerCard({ device, checks, onAdded }: ThisComputerCardProps) {
  const { ids, idsFailed, stick, setStick } = useThisComputer();
  const [added, setAdded] = useState<{ usb: string | null } | null>(null);
  const [writing, setWriting] = useState(false);

  const add = async () => {
    if (!ids) return;
    const list = addStock([computerEntry(device, ids)]);
    onAdded(list);
    const stored = list.find((e) => e.key === stockKey(ids));
    if (!stored) return;
    setWriting(true);
    const usb = pathOrNull(await usbStockAdd(stored.key, stockCsvHeader(), stockCsvRow(stored)).catch(() => null));
    setWriting(false);
    setAdded({ usb });
    if (usb) setStick(usb);
  };

  return (
    <div className="stack gap12">
    <section className="card stack gap12" data-this-computer="">
      <div className="row gap12">
        <Icon name="laptop" size={20} />
        <div className="stack grow">
          <span style={{ fontWeight: 700, fontSize: 20 }}>{device.model}</span>
          <span className="cap">{computerCaption(device)}</span>
        </div>
      </div>
      <div className="row gap12" style={{ flexWrap: 'wrap' }}>
        <button type="button" className="btn primary" disabled={!ids || !stockKey(ids) || writing} onClick={() => void add()}>
          <Icon name="check" size={16} />
          {translate('stk.addThis')}
        </button>
        {(idsFailed || (ids && !stockKey(ids))) && (
          <span className="cap" data-stock-why="">{translate(idsFailed ? 'stk.idsFailed' : 'stk.noSerial')}</span>
        )}
      </div>
      {(checks ?? []).filter(warns).map((check) => {
        const view = checkStatusView(check, false);
        return (
          <div key={check.id} className="card warn row gap8" data-stock-warn={check.id}>
            <Icon name="warn" size={16} />
            {view.label}: {view.text}
          </div>
        );
      })}
      {added ? (
        <div className="card soft row gap8" data-stock-added="">
          <Icon name="check" size={16} />
          {added.usb ? translate('stk.addedUsb', { f: pathTail(added.usb, 2) }) : translate('stk.added')}
        </div>
      ) : (
        <span className="cap" data-stock-usb="">
          {stick ? translate('stk.usbOn', { f: pathTail(stick, 2) }) : translate('stk.usbOff')}
        </span>
      )}
    </section>
      {ids && <IdsCard ids={ids} />}
    </div>
  );
}
