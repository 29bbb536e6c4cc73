import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { BatterySample } from '../../../src/bridge/records';

const bridge = vi.hoisted(() => ({
  batterySample: vi.fn<() => Promise<BatterySample | null>>(),
  stressCpu: vi.fn<(secs: number) => Promise<number[]>>(),
}));
vi.mock('../../../src/bridge/commands', () => bridge);

const drain: BatterySample = { pct: 80, plugged: false, watts: 7, full_wh: 52 };
type RunModule = typeof import('../../../src/pages/battery/runtime-run');
type StoreModule = typeof import('../../../src/report/battery-tests');

// A fresh module per test: the run lives in module state.
let run: RunModule;
let store: StoreModule;
beforeEach(async () => {
  vi.useFakeTimers();
  vi.resetModules();
  localStorage.clear();
  bridge.batterySample.mockReset().mockResolvedValue(drain);
  bridge.stressCpu.mockReset().mockImplementation((secs) => new Promise((r) => setTimeout(() => r([]), secs * 1000)));
  run = await import('../../../src/pages/battery/runtime-run');
  store = await import('../../../src/report/battery-tests');
});
afterEach(() => vi.useRealTimers());

const idle = () => run.runtimeSnapshot().run === null;

describe('runtime test run', () => {
  it('refuses a second start while a test runs', async () => {
    expect(run.startRuntimeTest('light')).toBe(true);
    await vi.advanceTimersByTimeAsync(60_000);
    expect(run.startRuntimeTest('heavy')).toBe(false);
    expect(bridge.stressCpu).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(run.TEST_MS);
    expect(idle()).toBe(true);
    expect(bridge.batterySample).toHaveBeenCalledTimes(run.TEST_MS / run.SAMPLE_EVERY_MS);
  });

  it.each([
    ['cancel pressed at 1:58 stays a cancel though the loop ends after 2:00', 118_000, 0],
    ['stop pressed at 2:01 stores the result', 121_000, 1],
  ])('%s', async (_, pressAt, stored) => {
    run.startRuntimeTest('light');
    await vi.advanceTimersByTimeAsync(pressAt);
    run.stopRuntimeTest();
    await vi.advanceTimersByTimeAsync(run.SAMPLE_EVERY_MS);
    expect(idle()).toBe(true);
    expect(store.loadBatteryTests()).toHaveLength(stored);
  });

  it('a load call that fails at once waits out its 30 s before the next', async () => {
    bridge.stressCpu.mockReset().mockRejectedValue('stress failed');
    run.startRuntimeTest('heavy');
    await vi.advanceTimersByTimeAsync(95_000);
    expect(bridge.stressCpu).toHaveBeenCalledTimes(4);
    expect(bridge.stressCpu).toHaveBeenCalledWith(30);
    run.stopRuntimeTest();
    await vi.advanceTimersByTimeAsync(run.TEST_MS);
    expect(bridge.stressCpu).toHaveBeenCalledTimes(4);
  });

  it('a failed sample is skipped and the test goes on', async () => {
    bridge.batterySample.mockRejectedValueOnce('gone').mockResolvedValue(drain);
    run.startRuntimeTest('light');
    await vi.advanceTimersByTimeAsync(20_000);
    expect(run.runtimeSnapshot().run?.samples).toHaveLength(4);
  });
});
