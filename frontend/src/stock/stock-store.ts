import { readStockEntry, stockKey, type NewStockEntry, type StockEntry } from './stock-entry';

export const STOCK_KEY = 'tarnel.stock.v1';

/** The stored list, newest first; anything unreadable gives an empty list. */
export function loadStock(): StockEntry[] {
  try {
    const value: unknown = JSON.parse(localStorage.getItem(STOCK_KEY) ?? 'null');
    if (!Array.isArray(value)) return [];
    return value.map(readStockEntry).filter((e): e is StockEntry => e !== null);
  } catch {
    return [];
  }
}

export function saveStock(list: StockEntry[]): void {
  try {
    localStorage.setItem(STOCK_KEY, JSON.stringify(list));
  } catch {
    // A full or blocked storage keeps the old list; the page shows the one it computed.
  }
}

/** Upserts by key (serial, else first IMEI); entries with neither are skipped. The last given ends up first. */
export function addStock(entries: NewStockEntry[]): StockEntry[] {
  let list = loadStock();
  for (const entry of entries) {
    const key = stockKey(entry.ids);
    if (!key) continue;
    const { model, os, storage_gb, battery_pct, ids } = entry;
    const stored: StockEntry = { model, os, storage_gb, battery_pct, ids, key, at: new Date().toISOString() };
    list = [stored, ...list.filter((e) => e.key !== key)];
  }
  saveStock(list);
  return list;
}

export function removeStock(key: string): StockEntry[] {
  const list = loadStock().filter((e) => e.key !== key);
  saveStock(list);
  return list;
}

export function clearStock(): StockEntry[] {
  saveStock([]);
  return [];
}
