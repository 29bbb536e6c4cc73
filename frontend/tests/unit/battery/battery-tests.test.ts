import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BATTERY_TESTS_KEY, loadBatteryTests, saveBatteryTest, type BatteryTestResult } from '../../../src/report/battery-tests';

const result = (n: number): BatteryTestResult => ({ at: `2026-01-${String(n).padStart(2, '0')}T10:00:00.000Z`, mode: 'light', hours: n, watts: null, mins: 10 });
const hours = () => loadBatteryTests().map((r) => r.hours);

describe('battery test store', () => {
  beforeEach(() => localStorage.clear());
  afterEach(() => vi.unstubAllGlobals());

  it.each([
    ['missing key', null],
    ['not JSON', '[oops'],
    ['JSON but not a list', '{"hours":3}'],
  ])('%s reads as empty and the next save starts a new list', (_, text) => {
    if (text !== null) localStorage.setItem(BATTERY_TESTS_KEY, text);
    expect(loadBatteryTests()).toEqual([]);
    saveBatteryTest(result(1));
    expect(hours()).toEqual([1]);
  });

  it('puts the new result first and an 11th drops the oldest', () => {
    for (let n = 1; n <= 11; n++) saveBatteryTest(result(n));
    expect(hours()).toEqual([11, 10, 9, 8, 7, 6, 5, 4, 3, 2]);
  });

  it('writes the fields in their order', () => {
    saveBatteryTest({ at: '2026-01-01T10:00:00.000Z', mode: 'heavy', hours: 2.5, watts: 20.8, mins: 3 });
    expect(localStorage.getItem(BATTERY_TESTS_KEY)).toBe('[{"at":"2026-01-01T10:00:00.000Z","mode":"heavy","hours":2.5,"watts":20.8,"mins":3}]');
  });

  it('ignores a storage that refuses to write', () => {
    saveBatteryTest(result(1));
    vi.stubGlobal('localStorage', {
      getItem: (k: string) => (k === BATTERY_TESTS_KEY ? JSON.stringify([result(1)]) : null),
      setItem: () => {
        throw new Error('QuotaExceededError');
      },
    });
    expect(() => saveBatteryTest(result(2))).not.toThrow();
    expect(hours()).toEqual([1]);
  });
});
