import { useSyncExternalStore } from 'react';
import { batterySample, stressCpu } from '../../bridge/commands';
import type { BatterySample } from '../../bridge/records';
import { saveBatteryTest, type BatteryTestMode } from '../../report/battery-tests';
import { runtimeEstimate } from './runtime-estimate';

export const TEST_MS = 600_000;
export const SAMPLE_EVERY_MS = 5_000;
export const MIN_STORED_MS = 120_000;
const LOAD_SECS = 30;

export interface RuntimeRun {
  mode: BatteryTestMode;
  start: number;
  /** When the view was last refreshed. */
  now: number;
  samples: BatterySample[];
}

export interface RunSnapshot {
  /** The test under way, or null. */
  run: RuntimeRun | null;
  /** A heavy-mode load call is still running, possibly after its test ended. */
  loading: boolean;
  /** Counts the results stored since the window opened. */
  stored: number;
}

interface RunControl {
  stopped: boolean;
  cancelled: boolean;
}

// Module state, not component state: the test outlives its page, and a page shown again
// adopts it instead of starting a second one beside it.
let snapshot: RunSnapshot = { run: null, loading: false, stored: 0 };
let control: RunControl | null = null;
const listeners = new Set<() => void>();

function publish(next: Partial<RunSnapshot>): void {
  snapshot = { ...snapshot, ...next };
  for (const listener of listeners) listener();
}

const sleep = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));
const within = (run: RuntimeRun, c: RunControl) => !c.stopped && Date.now() - run.start < TEST_MS;

async function sampleLoop(run: RuntimeRun, c: RunControl): Promise<void> {
  let samples: BatterySample[] = [];
  while (within(run, c)) {
    const sample = await batterySample().catch(() => null);
    if (sample?.plugged) break;
    if (sample) samples = [...samples, sample];
    publish({ run: { ...run, now: Date.now(), samples } });
    await sleep(SAMPLE_EVERY_MS);
  }
  c.stopped = true;
  const end = Date.now();
  const elapsed = end - run.start;
  const { hours, watts } = runtimeEstimate(samples, elapsed);
  const keep = hours != null && elapsed >= MIN_STORED_MS && !c.cancelled;
  if (keep) saveBatteryTest({ at: new Date(end).toISOString(), mode: run.mode, hours, watts, mins: Math.round(elapsed / 60_000) });
  if (control === c) control = null;
  publish({ run: null, stored: snapshot.stored + (keep ? 1 : 0) });
}

async function loadLoop(run: RuntimeRun, c: RunControl): Promise<void> {
  while (within(run, c)) {
    const began = Date.now();
    publish({ loading: true });
    await stressCpu(LOAD_SECS).catch(() => null);
    publish({ loading: false });
    // A call that answers early (a failure) must not turn into a busy loop of calls.
    const early = LOAD_SECS * 1000 - (Date.now() - began);
    if (early > 0 && within(run, c)) await sleep(early);
  }
}

/** Starts a test; refused while one runs or a heavy load call of the last one has not ended. */
export function startRuntimeTest(mode: BatteryTestMode): boolean {
  if (snapshot.run || snapshot.loading) return false;
  const c: RunControl = { stopped: false, cancelled: false };
  const now = Date.now();
  const run: RuntimeRun = { mode, start: now, now, samples: [] };
  control = c;
  publish({ run });
  if (mode === 'heavy') void loadLoop(run, c);
  void sampleLoop(run, c);
  return true;
}

/** Ends the test after its current wait; before the minimum length it is a cancel and stores nothing. */
export function stopRuntimeTest(): void {
  const run = snapshot.run;
  if (!control || !run) return;
  control.cancelled = Date.now() - run.start < MIN_STORED_MS;
  control.stopped = true;
}

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export const runtimeSnapshot = (): RunSnapshot => snapshot;

export function useRuntimeRun(): RunSnapshot {
  return useSyncExternalStore(subscribe, runtimeSnapshot);
}
