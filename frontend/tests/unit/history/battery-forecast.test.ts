import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { setLang } from '../../../src/i18n/lang';
import { batteryForecast, type ForecastPoint } from '../../../src/pages/history/battery-forecast';

const DAY = 86_400_000;
const T0 = Date.UTC(2026, 0, 1);
const p = (day: number, v: number): ForecastPoint => ({ at: T0 + day * DAY, v });

describe('battery forecast', () => {
  beforeEach(() => setLang('en'));
  afterEach(() => setLang('vi'));

  it.each<[string, ForecastPoint[], string]>([
    ['no points', [], 'Needs at least 2 checks with a battery.'],
    ['one point', [p(0, 95)], 'Needs at least 2 checks with a battery.'],
    ['13 days apart', [p(0, 95), p(13, 90)], 'Only 13 days of data, at least 14 are needed to forecast.'],
    ['13.4 days rounds down', [p(0, 95), p(13.4, 90)], 'Only 13 days of data, at least 14 are needed to forecast.'],
    ['same day', [p(0, 95), p(0, 94)], 'Only 0 days of data, at least 14 are needed to forecast.'],
    ['95 to 90 over 100 days', [p(0, 95), p(100, 90)], 'At the current rate, the battery reaches 80% in about 7 months.'],
    ['middle points are not used', [p(0, 95), p(50, 60), p(100, 90)], 'At the current rate, the battery reaches 80% in about 7 months.'],
    ['rising health', [p(0, 90), p(30, 92)], 'No battery decline seen in the tracked period.'],
    ['flat health', [p(0, 90), p(30, 90)], 'No battery decline seen in the tracked period.'],
    ['a decline just slower than the stable slope', [p(0, 90), p(1000, 89.5)], 'No battery decline seen in the tracked period.'],
    ['decline ending at exactly 80', [p(0, 90), p(60, 80)], 'Battery is already below 80%.'],
    ['decline ending below 80', [p(0, 85), p(60, 75)], 'Battery is already below 80%.'],
  ])('%s', (_, points, text) => {
    expect(batteryForecast(points)).toBe(text);
  });
});
