import { beforeEach, describe, expect, it } from 'vitest';
import { latestNet, NET_KEY, saveNet } from '../../../src/speed/net-store';

const rec = (down: number, at: string) => ({ net: { down_mbps: down, ping_ms: 12 }, at });
const LEGACY = 'tarnel.bench.v1';

describe('last network result', () => {
  beforeEach(() => localStorage.clear());

  it.each([
    { name: 'nothing anywhere', stored: null, legacy: null, report: null, shown: null },
    { name: 'the stored result', stored: rec(100, '2026-03-01T10:00:00.000Z'), legacy: null, report: null, shown: 100 },
    { name: 'a newer legacy record wins', stored: rec(100, '2026-03-01T10:00:00.000Z'), legacy: { ...rec(50, '2026-04-01T10:00:00.000Z'), cpu: 1 }, report: null, shown: 50 },
    { name: 'a legacy record without net is ignored', stored: null, legacy: { at: '2027-01-01T00:00:00.000Z', cpu: 1 }, report: rec(7, '2026-01-01T00:00:00.000Z'), shown: 7 },
    { name: "the last report's newer result wins", stored: rec(100, '2026-03-01T10:00:00.000Z'), legacy: null, report: rec(30, '2026-05-01T10:00:00.000Z'), shown: 30 },
    { name: 'unreadable storage counts as missing', stored: '{broken', legacy: 'null', report: rec(30, '2026-05-01T10:00:00.000Z'), shown: 30 },
  ])('$name', ({ stored, legacy, report, shown }) => {
    if (stored) localStorage.setItem(NET_KEY, typeof stored === 'string' ? stored : JSON.stringify(stored));
    if (legacy) localStorage.setItem(LEGACY, typeof legacy === 'string' ? legacy : JSON.stringify(legacy));
    expect(latestNet(report)?.net.down_mbps ?? null).toBe(shown);
  });

  it('a saved result is read back and the legacy key is never written', () => {
    saveNet(rec(42, '2026-06-01T00:00:00.000Z'));
    expect(latestNet(null)).toEqual(rec(42, '2026-06-01T00:00:00.000Z'));
    expect(localStorage.getItem(LEGACY)).toBeNull();
  });
});
