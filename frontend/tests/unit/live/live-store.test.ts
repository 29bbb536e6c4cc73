import { describe, expect, it, vi } from 'vitest';
import type { LiveStats } from '../../../src/bridge/records';
import { createLiveStore } from '../../../src/live/live-store';

const sample = (cpu: number): LiveStats => ({
  cpu_pct: cpu, per_core: [], mem_used_gb: 4, mem_total_gb: 16, swap_used_gb: 0,
  net_down_mbps: 1, net_up_mbps: 0.5, processes: 100, top: [],
});

describe('live store', () => {
  it('holds the latest sample with its history and tells each subscriber once per sample', () => {
    const store = createLiveStore();
    const before = store.get();
    expect(before).toEqual({ live: null, hist: [] });
    const listener = vi.fn();
    const stop = store.subscribe(listener);
    store.push(sample(10));
    store.push(sample(20));
    expect(listener).toHaveBeenCalledTimes(2);
    expect(store.get().live?.cpu_pct).toBe(20);
    expect(store.get().hist.map((p) => p.cpu)).toEqual([10, 20]);
    // A new state each time, so React sees the change; the old one is left as it was.
    expect(before).toEqual({ live: null, hist: [] });
    stop();
    store.push(sample(30));
    expect(listener).toHaveBeenCalledTimes(2);
  });
});
