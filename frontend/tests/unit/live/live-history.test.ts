import { describe, expect, it } from 'vitest';
import type { LiveStats } from '../../../src/bridge/records';
import { appendLiveSample, LIVE_HISTORY_MAX, toLiveSample, type LiveSample } from '../../../src/live/live-history';

const stats = (cpu: number, used = 8, total = 16): LiveStats => ({
  cpu_pct: cpu,
  per_core: [],
  mem_used_gb: used,
  mem_total_gb: total,
  swap_used_gb: 0,
  net_down_mbps: 2.5,
  net_up_mbps: 0.5,
  processes: 100,
  top: [],
});

describe('live history', () => {
  it.each([
    { name: 'memory as a share of the total', s: stats(10, 4, 16), mem: 25 },
    { name: 'a zero total reads as 0, not NaN', s: stats(10, 4, 0), mem: 0 },
  ])('$name', ({ s, mem }) => {
    expect(toLiveSample(s)).toEqual({ cpu: 10, mem, down: 2.5, up: 0.5 });
  });

  it.each([
    { before: 0, after: 1 },
    { before: 149, after: 150 },
    { before: 150, after: 150 },
    { before: 400, after: 150 },
  ])('appending to $before points keeps $after', ({ before, after }) => {
    const hist: LiveSample[] = Array.from({ length: before }, (_, i) => toLiveSample(stats(i)));
    const next = appendLiveSample(hist, stats(999));
    expect(next).toHaveLength(after);
    expect(next.at(-1)?.cpu).toBe(999);
    if (before >= LIVE_HISTORY_MAX) expect(next[0].cpu).toBe(before - LIVE_HISTORY_MAX + 1);
  });

  it('does not change the list it was given', () => {
    const hist = [toLiveSample(stats(1))];
    appendLiveSample(hist, stats(2));
    expect(hist).toHaveLength(1);
  });
});
