import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest';

type Measure = typeof import('../../../src/pages/check/measurements');
let measure: Measure['measure'];
let finishBench: (value: unknown) => void = () => undefined;
const invoke = vi.fn((name: string) =>
  name === 'run_benchmarks' ? new Promise((resolve) => (finishBench = resolve)) : Promise.reject(new Error(name)),
);

beforeAll(async () => {
  window.__TARNEL__ = { invoke };
  // No network in a test: the speed test's requests fail, which it answers with null.
  vi.stubGlobal('fetch', () => Promise.reject(new TypeError('offline')));
  vi.resetModules();
  ({ measure } = await import('../../../src/pages/check/measurements'));
});
afterAll(() => {
  delete window.__TARNEL__;
  vi.unstubAllGlobals();
});

describe('measure', () => {
  it('lets a check that starts during a run join it, and runs afresh once it is over', async () => {
    const first = measure();
    const second = measure();
    expect(second).toBe(first);
    expect(invoke.mock.calls.filter(([n]) => n === 'run_benchmarks')).toHaveLength(1);
    finishBench({ disk_write_mbs: 1, disk_read_mbs: 2, cpu_single: 3, cpu_multi: 4, threads: 8, cpu_sustain_pct: 90 });
    await expect(second.bench).resolves.toMatchObject({ cpu_multi: 4 });
    await expect(second.net).resolves.toBeNull();
    await Promise.resolve();
    const third = measure();
    expect(third).not.toBe(first);
    expect(invoke.mock.calls.filter(([n]) => n === 'run_benchmarks')).toHaveLength(2);
    finishBench(null);
    await expect(third.bench).resolves.toMatchObject({ cpu_multi: null, threads: 0 });
  });
});
