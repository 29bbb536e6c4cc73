import { act } from 'react';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import type { DeepInfo, DeviceInfo, HardwareDetails } from '../../../src/bridge/records';
import type { Report } from '../../../src/report/report';
import { englishRootPerTest } from '../support/english-root';
import { fixtureAnswer, installFixtureBridge, type FixtureBridge } from '../support/fixture-bridge';

type Flow = typeof import('../../../src/pages/check/guided-check');
let GuidedCheck: Flow['GuidedCheck'];
let FALLBACK_DETAILS: HardwareDetails;
let bridge: FixtureBridge;
const root = englishRootPerTest();
const device = fixtureAnswer<DeviceInfo>('device_info');
const deep = fixtureAnswer<DeepInfo>('deep_info');
const ALL = ['hardware_details', 'security_checks', 'software_updates', 'win_extra', 'system_crashes', 'deep_info', 'run_benchmarks'];
const EMPTY_BENCH = { disk_write_mbs: null, disk_read_mbs: null, cpu_single: null, cpu_multi: null, threads: 0, cpu_sustain_pct: null };

beforeAll(async () => {
  bridge = installFixtureBridge();
  // The speed test has no network here and answers null, as it does when too little arrives.
  vi.stubGlobal('fetch', () => Promise.reject(new TypeError('offline')));
  vi.resetModules();
  ({ GuidedCheck } = await import('../../../src/pages/check/guided-check'));
  ({ FALLBACK_DETAILS } = await import('../../../src/pages/check/flow-readings'));
});
afterAll(() => {
  delete window.__TARNEL__;
  vi.unstubAllGlobals();
});
// The flow's own waits (the first test comes 900 ms after the last reading) pass on a fake clock.
beforeEach(() => {
  vi.useFakeTimers();
  bridge.reject.clear();
  bridge.overrides = {};
  bridge.invoke.mockClear();
});
afterEach(() => {
  vi.useRealTimers();
});

const q = (css: string) => root.host().querySelector(css) as HTMLElement | null;
const step = () => Number(q('[data-flow-step]')?.dataset.flowStep);

/** Moves the fake clock on in small steps, answers and renders between them, until `done`. */
async function until(done: () => boolean, ms = 5000): Promise<void> {
  for (let waited = 0; !done(); waited += 20) {
    if (waited > ms) throw new Error('timed out');
    await act(() => vi.advanceTimersByTimeAsync(20));
  }
}

const press = (answer: string) => act(() => q(`[data-test-foot] [data-answer="${answer}"]`)!.click());

interface Run {
  purpose: string;
  reqCode?: string;
  withDeep?: boolean;
  pick?: string;
}

/** Starts a check, skips every test (the camera one marked absent) and answers the purpose question. */
async function runCheck({ purpose, reqCode, withDeep = false, pick }: Run): Promise<{ report: Report; tests: number }> {
  const onFinish = vi.fn<(r: Report) => void>();
  root.render(<GuidedCheck device={device} deep={withDeep ? deep : null} purpose={purpose} reqCode={reqCode} onFinish={onFinish} onCancel={() => undefined} />);
  await until(() => step() === 0);
  const tests = root.host().querySelectorAll('[data-try]').length;
  for (let i = 0; i < tests; i++) {
    await until(() => step() === i);
    press(i === tests - 1 && tests === 6 ? 'absent' : 'skip');
  }
  if (pick) {
    await until(() => q(`[data-purpose="${pick}"]`) !== null);
    act(() => q(`[data-purpose="${pick}"]`)!.click());
  }
  await until(() => onFinish.mock.calls.length > 0);
  expect(onFinish).toHaveBeenCalledTimes(1);
  return { report: onFinish.mock.calls[0][0], tests };
}

describe('GuidedCheck with the Windows fixture answers', () => {
  it.each([
    { name: 'every call answering', reject: [], tests: 6, check: (r: Report) => {
      expect(r.details).toEqual(fixtureAnswer('hardware_details'));
      expect(r.checks).toEqual(fixtureAnswer('security_checks'));
      expect(r.win).toEqual(fixtureAnswer('win_extra'));
      expect(r.crashes).toEqual(fixtureAnswer('system_crashes'));
      expect(r.bench).toEqual(fixtureAnswer('run_benchmarks'));
      expect(r.software).toEqual(fixtureAnswer('software_updates'));
      expect(r.deep).toEqual(deep);
    } },
    { name: 'hardware_details failing', reject: ['hardware_details'], tests: 6, check: (r: Report) => expect(r.details).toEqual(FALLBACK_DETAILS) },
    { name: 'security_checks failing', reject: ['security_checks'], tests: 6, check: (r: Report) => expect(r.checks).toEqual([]) },
    { name: 'run_benchmarks failing', reject: ['run_benchmarks'], tests: 6, check: (r: Report) => expect(r.bench).toEqual(EMPTY_BENCH) },
    { name: 'win_extra and system_crashes failing', reject: ['win_extra', 'system_crashes'], tests: 6, check: (r: Report) => {
      expect(r.win).toBeNull();
      expect(r.crashes).toBeNull();
    } },
    { name: 'software_updates failing', reject: ['software_updates'], tests: 6, check: (r: Report) => expect('software' in r).toBe(false) },
    { name: 'deep_info failing', reject: ['deep_info'], tests: 6, check: (r: Report) => expect('deep' in r).toBe(false) },
    { name: 'every call failing', reject: ALL, tests: 6, check: (r: Report) => {
      expect(r).toMatchObject({ details: FALLBACK_DETAILS, checks: [], win: null, crashes: null, bench: EMPTY_BENCH, net: null });
      expect('software' in r || 'deep' in r).toBe(false);
    } },
  ])('$name', async ({ reject, tests, check }) => {
    for (const name of reject) bridge.reject.add(name);
    const { report, tests: shown } = await runCheck({ purpose: 'deep', pick: 'deep' });
    expect(shown).toBe(tests);
    expect(report.net).toBeNull();
    expect(report.manual).toEqual({ display: 'skip', keyboard: 'skip', pointer: 'skip', speaker: 'skip', mic: 'skip', camera: 'absent' });
    check(report);
  });

  it('gives a computer whose inventory failed three tests', async () => {
    bridge.overrides.hardware_details = { ...FALLBACK_DETAILS, has_camera: false, has_mic: false, has_speaker: false };
    const { report, tests } = await runCheck({ purpose: 'buy' });
    expect(tests).toBe(3);
    expect(Object.keys(report.manual)).toEqual(['display', 'keyboard', 'pointer']);
  });

  it.each([
    { run: { purpose: 'deep', pick: 'buy' }, purpose: 'buy', reqCode: undefined },
    { run: { purpose: 'deep', pick: 'sell' }, purpose: 'sell', reqCode: undefined },
    { run: { purpose: 'sell' }, purpose: 'sell', reqCode: undefined },
    { run: { purpose: 'buy', reqCode: 'K7Q2MX' }, purpose: 'buy', reqCode: 'K7Q2MX' },
  ])('builds the report for $run', async ({ run, purpose, reqCode }) => {
    const { report } = await runCheck(run);
    expect(report.purpose).toBe(purpose);
    expect(report.reqCode).toBe(reqCode);
    expect(report.score).toBeGreaterThan(0);
  });

  it('uses the root deep information and asks deep_info only without it', async () => {
    const { report } = await runCheck({ purpose: 'buy', withDeep: true });
    expect(report.deep).toEqual(deep);
    expect(bridge.calls('deep_info')).toBe(0);
  });

  it('starts the measurements once, also when the root deep information arrives during the check', async () => {
    const props = { device, purpose: 'buy', onFinish: () => undefined, onCancel: () => undefined };
    root.render(<GuidedCheck {...props} deep={null} />);
    root.render(<GuidedCheck {...props} deep={deep} />);
    await until(() => step() === 0);
    expect(bridge.calls('run_benchmarks')).toBe(1);
    expect(bridge.calls('deep_info')).toBe(1);
  });

  it('stops on the stop link and drops what still arrives', async () => {
    bridge.reject.add('run_benchmarks');
    const onFinish = vi.fn();
    const onCancel = vi.fn();
    root.render(<GuidedCheck device={device} deep={null} purpose="buy" onFinish={onFinish} onCancel={onCancel} />);
    act(() => q('[data-stop]')!.click());
    expect(onCancel).toHaveBeenCalledTimes(1);
    root.render(<></>);
    await act(() => vi.advanceTimersByTimeAsync(1200));
    expect(onFinish).not.toHaveBeenCalled();
  });

  it('shows the first test 900 ms after the last awaited answer', async () => {
    root.render(<GuidedCheck device={device} deep={deep} purpose="buy" onFinish={() => undefined} onCancel={() => undefined} />);
    for (let i = 0; i < 10; i++) await act(() => Promise.resolve());
    expect(q('[data-auto="net"]')?.dataset.done).toBe('true');
    await act(() => vi.advanceTimersByTimeAsync(899));
    expect(step()).toBe(-1);
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(step()).toBe(0);
  });
});
