import type { LiveStats } from '../bridge/records';

export const LIVE_HISTORY_MAX = 150;

/** One point of the live charts. */
export interface LiveSample {
  cpu: number;
  mem: number;
  down: number;
  up: number;
}

export function toLiveSample(s: LiveStats): LiveSample {
  return {
    cpu: s.cpu_pct,
    mem: s.mem_total_gb > 0 ? (s.mem_used_gb / s.mem_total_gb) * 100 : 0,
    down: s.net_down_mbps,
    up: s.net_up_mbps,
  };
}

/** Appends the sample, keeping the newest LIVE_HISTORY_MAX points, oldest first. */
export function appendLiveSample(hist: readonly LiveSample[], s: LiveStats): LiveSample[] {
  const next = [...hist, toLiveSample(s)];
  return next.length > LIVE_HISTORY_MAX ? next.slice(next.length - LIVE_HISTORY_MAX) : next;
}
