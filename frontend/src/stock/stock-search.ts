import type { StockEntry } from './stock-entry';

const normal = (text: string) => text.toLowerCase().replace(/[\s:-]/g, '');

/** Search by any part of the model, model number, serial, IMEIs or addresses; blanks, colons and hyphens ignored. */
export function stockMatches(entry: StockEntry, query: string): boolean {
  const q = normal(query.trim());
  if (!q) return true;
  const { ids } = entry;
  return [entry.model, ids.model_number, ids.serial, ...ids.imei, ids.wifi_mac, ids.bt_mac].some((field) =>
    normal(field).includes(q),
  );
}
