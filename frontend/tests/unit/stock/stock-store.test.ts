import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { addStock, clearStock, loadStock, removeStock, STOCK_KEY } from '../../../src/stock/stock-store';
import { stockMatches } from '../../../src/stock/stock-search';
import { device, entry } from './stock-fixtures';

beforeEach(() => {
  localStorage.clear();
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(new Date('2026-12-14T08:00:00.000Z'));
});
afterEach(() => vi.useRealTimers());

describe('loadStock', () => {
  it.each([
    { name: 'nothing stored', stored: null },
    { name: 'unparsable text', stored: '[{' },
    { name: 'an object', stored: '{"model":"x"}' },
    { name: 'a number', stored: '42' },
  ])('gives an empty list for $name', ({ stored }) => {
    if (stored !== null) localStorage.setItem(STOCK_KEY, stored);
    expect(loadStock()).toEqual([]);
  });

  it('drops stored items that cannot be entries and fills missing fields', () => {
    localStorage.setItem(STOCK_KEY, JSON.stringify([null, 7, { model: 'no key' }, { key: 'S1', ids: { serial: 'S1', imei: ['1', 2] } }]));
    expect(loadStock()).toEqual([
      { model: '', os: '', storage_gb: null, battery_pct: null, ids: { serial: 'S1', imei: ['1'], wifi_mac: '', bt_mac: '', model_number: '' }, key: 'S1', at: '' },
    ]);
  });
});

describe('addStock', () => {
  it('keys by serial, else by the first IMEI, and stores nothing without either', () => {
    const list = addStock([
      device({ model: 'A' }, { serial: 'SER1', imei: ['111'] }),
      device({ model: 'B' }, { imei: ['356789104523418', '356789104523426'] }),
      device({ model: 'C' }, { wifi_mac: 'A4:CF:99:12:3B:7E' }),
    ]);
    expect(list.map((e) => [e.model, e.key])).toEqual([['B', '356789104523418'], ['A', 'SER1']]);
    expect(list[0].at).toBe('2026-12-14T08:00:00.000Z');
    expect(loadStock()).toEqual(list);
  });

  it('replaces an entry with the same key, moves it to the head with a new time and keeps the length', () => {
    addStock([device({ model: 'old' }, { serial: 'SER1' }), device({ model: 'other' }, { serial: 'SER2' })]);
    vi.setSystemTime(new Date('2026-12-15T10:30:00.000Z'));
    const list = addStock([device({ model: 'new', battery_pct: 80 }, { serial: 'SER1' })]);
    expect(list.map((e) => [e.model, e.key, e.at])).toEqual([
      ['new', 'SER1', '2026-12-15T10:30:00.000Z'],
      ['other', 'SER2', '2026-12-14T08:00:00.000Z'],
    ]);
  });

  it('stores only the entry fields, in their order', () => {
    const [stored] = addStock([{ ...device({}, { serial: 'S' }), extra: 1 } as never]);
    expect(Object.keys(stored)).toEqual(['model', 'os', 'storage_gb', 'battery_pct', 'ids', 'key', 'at']);
  });

  it('still answers the new list when storage refuses the write', () => {
    const spy = vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new Error('quota');
    });
    expect(addStock([device({}, { serial: 'S' })]).map((e) => e.key)).toEqual(['S']);
    spy.mockRestore();
  });
});

describe('removeStock and clearStock', () => {
  it('drops by key and empties the list', () => {
    addStock([device({}, { serial: 'A' }), device({}, { serial: 'B' })]);
    expect(removeStock('A').map((e) => e.key)).toEqual(['B']);
    expect(loadStock().map((e) => e.key)).toEqual(['B']);
    expect(clearStock()).toEqual([]);
    expect(loadStock()).toEqual([]);
  });
});

describe('stockMatches', () => {
  const mac = entry({ model: 'Galaxy S23' }, { wifi_mac: 'A4:CF:99:12:3B:7E', imei: ['356789104523418'], model_number: 'SM-S911B' });
  it.each([
    { query: '3b:7e', want: true },
    { query: '3B7E', want: true },
    { query: '  3b-7e  ', want: true },
    { query: '   ', want: true },
    { query: '4523418', want: true },
    { query: 'galaxy s23', want: true },
    { query: 'sms911', want: true },
    { query: 'f2lxk', want: true },
    { query: '3b:7f', want: false },
    { query: 'pixel', want: false },
  ])('"$query" → $want', ({ query, want }) => {
    expect(stockMatches(mac, query)).toBe(want);
  });
});
