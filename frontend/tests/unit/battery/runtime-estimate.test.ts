import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { BatterySample } from '../../../src/bridge/records';
import { setLang } from '../../../src/i18n/lang';
import { formatRuntime, runtimeEstimate } from '../../../src/pages/battery/runtime-estimate';

const s = (pct: number, watts: number | null = null, full_wh: number | null = null): BatterySample => ({ pct, plugged: false, watts, full_wh });
const MIN = 60_000;

describe('runtime estimate', () => {
  it.each<[string, BatterySample[], number, number | null, number | null]>([
    ['mean drain over the first full energy', [s(80, 6, 52), s(80, 7, 40), s(79, 8)], 15_000, 52 / 7, 7],
    ['full energy of 0 is skipped for the next one', [s(80, 6, 0), s(80, 7, 52), s(79, 8)], 15_000, 52 / 7, 7],
    ['zero and missing drains do not count', [s(80, 0, 52), s(80, null), s(80, 6), s(80, 7), s(79, 8)], 25_000, 52 / 7, 7],
    ['two drain values fall back to the charge drop', [s(80, 6, 52), s(78, 8)], 10 * MIN, (10 / 60) * 100 / 2, null],
    ['drains without full energy fall back to the charge drop', [s(80, 6), s(79, 7), s(78, 8)], 10 * MIN, (10 / 60) * 100 / 2, null],
    ['charge 80 to 78 in 10 minutes', [s(80), s(79), s(78)], 10 * MIN, 8.333333333333334, null],
    ['a drop below 1 point is too little', [s(80), s(79.5)], 10 * MIN, null, null],
    ['a rising charge is too little', [s(78), s(80)], 10 * MIN, null, null],
    ['one sample is too little', [s(80)], 10 * MIN, null, null],
    ['no samples', [], 10 * MIN, null, null],
  ])('%s', (_, samples, elapsed, hours, watts) => {
    const got = runtimeEstimate(samples, elapsed);
    if (hours == null) expect(got.hours).toBeNull();
    else expect(got.hours).toBeCloseTo(hours, 9);
    expect(got.watts).toBe(watts);
  });
});

describe('runtime text', () => {
  beforeEach(() => setLang('en'));
  afterEach(() => setLang('vi'));

  it.each([
    [52 / 7, '7 h 26 min'],
    [2.995, '3 h 0 min'],
    [1, '1 h 0 min'],
    [8.333333333333334, '8 h 20 min'],
    [0.5, '30 min'],
    [0.004, '0 min'],
  ])('%s hours read %s', (hours, text) => {
    expect(formatRuntime(hours)).toBe(text);
  });

  it('reads in Vietnamese by default', () => {
    setLang('vi');
    expect(formatRuntime(52 / 7)).toBe('7 giờ 26 phút');
  });
});
