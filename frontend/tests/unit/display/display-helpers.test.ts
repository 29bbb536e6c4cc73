import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { setLang, translate as t } from '../../../src/i18n/translate';
import { agoText, unixSeconds } from '../../../src/ui/display/ago-text';
import { diskTier } from '../../../src/ui/display/disk-tier';
import { formatBytes } from '../../../src/ui/display/format-bytes';
import { chartScale, seriesPoints } from '../../../src/ui/display/line-chart-geometry';
import { signalGrade } from '../../../src/ui/display/signal-grade';

beforeEach(() => setLang('en'));
afterEach(() => setLang('vi'));

describe('formatBytes', () => {
  it.each([
    [999_999, 'en', '1,000 KB'],
    [1_000_000, 'en', '1 MB'],
    [1_500_000_000, 'en', '1.5 GB'],
    [2_000_000_000_000, 'en', '2 TB'],
    [1_234_567_890_123, 'en', '1.23 TB'],
    [1_500_000_000, 'vi', '1,5 GB'],
    [12_346_000_000_000, 'vi', '12,35 TB'],
    [0, 'en', '0 KB'],
    [null, 'en', '–'],
  ] as const)('%s in %s is %s', (bytes, lang, text) => {
    setLang(lang);
    expect(formatBytes(bytes)).toBe(text);
  });
});

describe('agoText', () => {
  const now = Date.parse('2026-06-15T12:00:00Z');
  const daysAgo = (d: number) => now / 1000 - d * 86_400;
  it.each([
    [null, () => t('sto.neverOpened')],
    [daysAgo(0.5), () => t('sto.today')],
    [daysAgo(-3), () => t('sto.today')],
    [daysAgo(1), () => '1 day ago'],
    [daysAgo(29), () => t('sto.daysAgo', { n: '29' })],
    [daysAgo(30), () => '1 month ago'],
    [daysAgo(364), () => t('sto.monthsAgo', { n: '12' })],
    [daysAgo(365), () => '1 year ago'],
    [daysAgo(800), () => t('sto.yearsAgo', { n: '2' })],
  ])('%s seconds', (time, expected) => {
    expect(agoText(time, now)).toBe(expected());
  });

  it.each([
    ['2026-06-15T12:00:00.000Z', 1_781_524_800],
    ['2026-06-15T12:00:00.500Z', 1_781_524_800.5],
    ['not a date', null],
    ['', null],
    [null, null],
  ])('ISO %s is Unix seconds %s', (iso, secs) => {
    expect(unixSeconds(iso)).toBe(secs);
  });
});

describe('signalGrade', () => {
  it.each([
    [-55, null, 'great'], [-56, 10, 'good'], [-67, null, 'good'], [-68, null, 'fair'], [-75, null, 'fair'], [-76, 99, 'weak'],
    [null, 80, 'great'], [null, 79, 'good'], [null, 60, 'good'], [null, 59, 'fair'], [null, 40, 'fair'], [null, 39, 'weak'],
    [null, null, null],
  ])('dBm %s, %s%% is %s', (dbm, pct, grade) => {
    expect(signalGrade(dbm, pct)).toBe(grade);
  });
});

describe('diskTier', () => {
  it.each([[0, 'hdd'], [249, 'hdd'], [250, 'sata'], [699, 'sata'], [700, 'nvme3'], [3999, 'nvme3'], [4000, 'nvme4']])(
    '%s MB/s is %s', (mbs, tier) => expect(diskTier(mbs)).toBe(tier),
  );

  it.each([[3200, 'ssd', 'nvme3'], [3200, 'hdd', 'hdd'], [5000, 'hdd', 'hdd'], [120, 'ssd', 'hdd']])(
    '%s MB/s on a disk of kind %s is %s', (mbs, kind, tier) => expect(diskTier(mbs, kind)).toBe(tier),
  );
});

describe('line chart geometry', () => {
  const s = (values: number[]) => ({ values, colour: '#000' });
  it.each([
    { name: 'given maximum', series: [s([5, 500])], max: 100, scale: 100 },
    { name: '1.15 of the largest value', series: [s([1, 20]), s([40])], max: null, scale: 46 },
    { name: 'at least 1', series: [s([0, 0])], max: null, scale: 1 },
    { name: 'empty', series: [], max: undefined, scale: 1 },
  ])('scale: $name', ({ series, max, scale }) => {
    expect(chartScale(series, max)).toBeCloseTo(scale);
  });

  it.each([
    { name: 'full series spans the width', values: [0, 50, 100], longest: 3, points: [[0, 118], [300, 61], [600, 4]] },
    { name: 'shorter series ends at the right edge', values: [100, 0], longest: 4, points: [[400, 4], [600, 118]] },
    { name: 'values above the scale are capped', values: [250, 0], longest: 2, points: [[0, 4], [600, 118]] },
    { name: 'one point sits at the right edge', values: [50], longest: 1, points: [[600, 61]] },
  ])('points: $name', ({ values, longest, points }) => {
    expect(seriesPoints(values, longest, 100, 120)).toEqual(points);
  });
});
