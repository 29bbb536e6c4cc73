import type { GpuSample } from '../../bridge/records';

export const TEST_SECS = 45;
export const SUSTAIN_OK_PCT = 85;
export const CLOCK_DROP_POOR_PCT = 15;
export const HOT_GPU_C = 87;

export type FanVerdict = 'none' | 'spun' | 'stuck' | 'quiet';

const mean = (values: readonly number[]): number =>
  values.length ? values.reduce((a, b) => a + b, 0) / values.length : 0;

/** The last 5 seconds against seconds 3 to 7, once the run is long enough to have both. */
export function sustainedPct(scores: readonly number[] | null): number | null {
  if (!scores || scores.length <= 12) return null;
  return Math.round((mean(scores.slice(-5)) / Math.max(1, mean(scores.slice(2, 7)))) * 100);
}

export function peakTemp(samples: readonly GpuSample[]): number | null {
  if (!samples.length) return null;
  return Math.max(...samples.map((s) => s.temp_c ?? 0));
}

export const sampleClocks = (samples: readonly GpuSample[]): number[] =>
  samples.map((s) => s.clock_mhz ?? 0).filter((c) => c > 0);

export function clockDropPct(samples: readonly GpuSample[]): number | null {
  const clocks = sampleClocks(samples);
  if (clocks.length <= 6) return null;
  return Math.round((1 - mean(clocks.slice(-3)) / Math.max(1, ...clocks.slice(0, 5))) * 100);
}

export function fanVerdict(fans: number | null, highestRpm: number | null, scores: readonly number[] | null): FanVerdict | null {
  if (fans === null || scores === null) return null;
  if (fans === 0) return 'none';
  if ((highestRpm ?? 0) >= 1) return 'spun';
  const sustained = sustainedPct(scores);
  if (sustained !== null && sustained < SUSTAIN_OK_PCT) return 'stuck';
  return 'quiet';
}
