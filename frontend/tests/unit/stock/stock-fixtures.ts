import type { MachineIds } from '../../../src/bridge/records';
import type { NewStockEntry, StockEntry } from '../../../src/stock/stock-entry';

export const ids = (over: Partial<MachineIds> = {}): MachineIds => ({
  serial: '', imei: [], wifi_mac: '', bt_mac: '', model_number: '', ...over,
});

export const device = (over: Partial<NewStockEntry> = {}, idsOver: Partial<MachineIds> = {}): NewStockEntry => ({
  model: 'iPhone 13', os: '17.5.1', storage_gb: 128, battery_pct: 91, ids: ids(idsOver), ...over,
});

export const entry = (over: Partial<StockEntry> = {}, idsOver: Partial<MachineIds> = {}): StockEntry => {
  const base = device({}, { serial: 'F2LXK0Q1N72J', ...idsOver });
  return { ...base, key: base.ids.serial || base.ids.imei[0], at: new Date(2026, 11, 14, 9, 5, 30).toISOString(), ...over };
};
