import { act, useLayoutEffect } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { LiveStats } from '../../../src/bridge/records';
import type { LiveStore } from '../../../src/live/live-store';
import { englishRootPerTest } from '../support/english-root';

const sample = (cpu: number) => ({ cpu_pct: cpu, per_core: [], top: [] }) as unknown as LiveStats;
const asked: ((live: LiveStats) => void)[] = [];

vi.mock('../../../src/bridge/commands', () => ({
  liveStats: vi.fn(() => new Promise<LiveStats>((resolve) => asked.push(resolve))),
}));

const { startLive, useLive } = await import('../../../src/shell/use-live');
const root = englishRootPerTest();
const held: { store: LiveStore | null } = { store: null };

function Probe() {
  const store = useLive(true);
  useLayoutEffect(() => {
    held.store = store;
  });
  return null;
}

beforeEach(() => {
  vi.useFakeTimers();
  asked.length = 0;
});
afterEach(() => {
  vi.useRealTimers();
});

describe('the early live sample', () => {
  it('is in the store at the first render once answered, and the poll asks next an interval later', async () => {
    startLive();
    asked[0](sample(7));
    await act(() => vi.advanceTimersByTimeAsync(0));
    root.render(<Probe />);
    expect(held.store!.get().live?.cpu_pct).toBe(7);
    await act(() => vi.advanceTimersByTimeAsync(1900));
    expect(asked).toHaveLength(1);
    await act(() => vi.advanceTimersByTimeAsync(200));
    expect(asked).toHaveLength(2);
  });

  it('still on its way at the first render, it is stored when it answers', async () => {
    startLive();
    root.render(<Probe />);
    expect(held.store!.get().live).toBeNull();
    await act(async () => {
      asked[0](sample(9));
      await vi.advanceTimersByTimeAsync(0);
    });
    expect(held.store!.get().live?.cpu_pct).toBe(9);
    expect(asked).toHaveLength(1);
  });

  it('without one, the poll asks at once', async () => {
    root.render(<Probe />);
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(asked).toHaveLength(1);
  });
});
