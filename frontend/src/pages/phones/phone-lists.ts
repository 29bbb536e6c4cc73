import type { AndroidDevice, IosDevice } from '../../bridge/records';
import type { NewStockEntry } from '../../stock/stock-entry';

export interface PhoneLists {
  apple: IosDevice[];
  android: AndroidDevice[];
}

/** The devices a page shows: the readers' placeholders left out; the headset page keeps headsets and unread devices. */
export function shownDevices(lists: PhoneLists, vr: boolean): PhoneLists {
  return {
    apple: lists.apple.filter((d) => d.status !== 'no_usbmuxd'),
    android: lists.android.filter((d) => d.status !== 'no_adb' && (!vr || d.vr !== null || d.status !== 'ok')),
  };
}

/** What the shown, readable devices add to the stock list; a device with no serial and no IMEI is left out. */
export function stockAdditions(shown: PhoneLists): NewStockEntry[] {
  const entry = (model: string, os: string, storage_gb: number | null, health: number | null | undefined, ids: NewStockEntry['ids']) =>
    ({ model, os, storage_gb, battery_pct: health ?? null, ids });
  return [
    ...shown.apple.filter((d) => d.status === 'ok').map((d) => entry(d.model_name, d.ios, d.storage_gb, d.battery?.health_pct, d.ids)),
    ...shown.android.filter((d) => d.status === 'ok').map((d) => entry(d.model_name, d.android, d.storage_gb, d.battery?.health_pct, d.ids)),
  ].filter((e) => e.ids.serial !== '' || e.ids.imei.length > 0);
}
