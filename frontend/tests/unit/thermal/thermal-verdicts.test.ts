import { describe, expect, it } from 'vitest';
import type { GpuSample } from '../../../src/bridge/records';
import { clockDropPct, fanVerdict, peakTemp, sustainedPct } from '../../../src/pages/thermal/thermal-verdicts';

/** 45 seconds: 1000 for seconds 1 to 40, `end` for the last 5. */
const run45 = (end: number) => Array.from({ length: 45 }, (_, i) => (i < 40 ? 1000 : end));
const gpu = (temp_c: number | null, clock_mhz: number | null): GpuSample => ({ name: 'RTX', temp_c, clock_mhz, util_pct: 90 });
const clocks = (...mhz: (number | null)[]) => mhz.map((c) => gpu(60, c));

describe('sustainedPct', () => {
  it.each([
    { name: 'holds 90 %', scores: run45(900), want: 90 },
    { name: 'drops to 80 %', scores: run45(800), want: 80 },
    { name: '13 scores are enough', scores: [0, 0, 500, 500, 500, 500, 500, 0, 0, 0, 0, 0, 400], want: 16 },
    { name: '12 scores are not', scores: Array(12).fill(1000), want: null },
    { name: 'a failed run', scores: [], want: null },
    { name: 'before a run', scores: null, want: null },
    { name: 'zeros early count as 1', scores: [...Array(8).fill(0), ...Array(5).fill(3)], want: 300 },
  ])('$name', ({ scores, want }) => {
    expect(sustainedPct(scores)).toBe(want);
  });
});

describe('graphics samples', () => {
  it.each([
    { name: 'the worked example', samples: clocks(1800, 1900, 1950, 1900, 1850, 1700, 1600, 1500), drop: 18 },
    { name: 'six clocks are too few', samples: clocks(1800, 1900, 1950, 1900, 1850, 1700), drop: null },
    { name: 'zero and missing clocks are left out', samples: clocks(1800, 0, 1900, null, 1950, 1900, 1850, 1700), drop: null },
    { name: 'a steady clock', samples: clocks(1500, 1500, 1500, 1500, 1500, 1500, 1500), drop: 0 },
  ])('clock drop: $name', ({ samples, drop }) => {
    expect(clockDropPct(samples)).toBe(drop);
  });

  it.each([
    { samples: [gpu(70, 1), gpu(87, 1), gpu(null, 1)], peak: 87 },
    { samples: [gpu(null, 1)], peak: 0 },
    { samples: [], peak: null },
  ])('peak of $samples.length samples is $peak', ({ samples, peak }) => {
    expect(peakTemp(samples)).toBe(peak);
  });
});

describe('fanVerdict', () => {
  it.each([
    { name: 'no fan answer yet', fans: null, rpm: null, scores: run45(800), want: null },
    { name: 'no scores yet', fans: 2, rpm: 2100, scores: null, want: null },
    { name: 'passive cooling', fans: 0, rpm: null, scores: run45(800), want: 'none' },
    { name: 'spun up while throttling', fans: 1, rpm: 2100, scores: run45(800), want: 'spun' },
    { name: 'stuck: throttled at 0 rpm', fans: 1, rpm: 0, scores: run45(800), want: 'stuck' },
    { name: 'quiet: no throttling', fans: 1, rpm: 0, scores: run45(900), want: 'quiet' },
    { name: 'quiet: a failed run is never stuck', fans: 1, rpm: null, scores: [], want: 'quiet' },
  ])('$name', ({ fans, rpm, scores, want }) => {
    expect(fanVerdict(fans, rpm, scores)).toBe(want);
  });
});
