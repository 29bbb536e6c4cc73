import type { MachineIds } from '../bridge/records';

/** One device of the stock list. */
export interface StockEntry {
  model: string;
  os: string;
  storage_gb: number | null;
  battery_pct: number | null;
  ids: MachineIds;
  key: string;
  /** Time of the last add or update, ISO 8601 in UTC. */
  at: string;
}

/** What a caller hands to `addStock`: the store sets the key and the time. */
export type NewStockEntry = Omit<StockEntry, 'key' | 'at'>;

/** The serial, else the first IMEI; empty when the device has neither. */
export function stockKey(ids: MachineIds): string {
  return ids.serial || ids.imei[0] || '';
}

const text = (v: unknown): string => (typeof v === 'string' ? v : '');
const num = (v: unknown): number | null => (typeof v === 'number' && Number.isFinite(v) ? v : null);

/** A stored item read leniently; null when it cannot be an entry, so one bad item never breaks the list. */
export function readStockEntry(raw: unknown): StockEntry | null {
  if (!raw || typeof raw !== 'object') return null;
  const r = raw as Record<string, unknown>;
  const i = (r.ids && typeof r.ids === 'object' ? r.ids : {}) as Record<string, unknown>;
  const key = text(r.key);
  if (!key) return null;
  return {
    model: text(r.model),
    os: text(r.os),
    storage_gb: num(r.storage_gb),
    battery_pct: num(r.battery_pct),
    ids: {
      serial: text(i.serial),
      imei: Array.isArray(i.imei) ? i.imei.filter((x): x is string => typeof x === 'string') : [],
      wifi_mac: text(i.wifi_mac),
      bt_mac: text(i.bt_mac),
      model_number: text(i.model_number),
    },
    key,
    at: text(r.at),
  };
}
