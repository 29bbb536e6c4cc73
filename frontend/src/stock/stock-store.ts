import { readStoredList, writeStoredList } from '../report/stored-list';
import { readStockEntry, stockKey, type NewStockEntry, type StockEntry } from './stock-entry';

export const STOCK_KEY = 'tarnel.stock.v1';

/** The stored list, newest first; anything unreadable gives an empty list. */
export function loadStock(): StockEntry[] {
  return readStoredList(STOCK_KEY).map(readStockEntry).filter((e): e is StockEntry => e !== null);
}

export function saveStock(list: StockEntry[]): void {
  writeStoredList(STOCK_KEY, list);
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
