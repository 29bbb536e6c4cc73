import { fanSpeeds, gpuSample, stressCpu } from '../../bridge/commands';
import type { FanSpeeds, GpuSample } from '../../bridge/records';
import { TEST_SECS } from './thermal-verdicts';

const TICK_MS = 2000;

export interface ThermalRun {
  running: boolean;
  elapsed: number;
  scores: number[] | null;
  samples: GpuSample[];
  highestRpm: number | null;
  fans: number | null;
  finishedAt: number | null;
}

export const IDLE_RUN: ThermalRun = {
  running: false, elapsed: 0, scores: null, samples: [], highestRpm: null, fans: null, finishedAt: null,
};

// One run for the whole window: leaving the page and coming back finds the run still going
// instead of starting a second load beside it, which would spoil both figures.
let current: ThermalRun = IDLE_RUN;
let runId = 0;
const listeners = new Set<() => void>();

function update(id: number, change: (run: ThermalRun) => Partial<ThermalRun>): void {
  if (id !== runId || !current.running) return;
  current = { ...current, ...change(current) };
  listeners.forEach((l) => l());
}

function takeFans(answer: FanSpeeds | null, run: ThermalRun): Partial<ThermalRun> {
  if (!answer) return {};
  const fans = Array.isArray(answer.fans) ? answer.fans : [];
  if (!fans.length) return { fans: 0 };
  const rpm = fans.map((f) => (Number.isFinite(f?.rpm) ? f.rpm : 0));
  return { fans: fans.length, highestRpm: Math.max(run.highestRpm ?? 0, ...rpm) };
}

function tick(id: number, start: number, nvidia: boolean): void {
  update(id, () => ({ elapsed: Math.round((Date.now() - start) / 1000) }));
  if (nvidia) {
    gpuSample().then(
      (s) => s && update(id, (run) => ({ samples: [...run.samples, s] })),
      () => undefined,
    );
  }
  fanSpeeds().then(
    (answer) => update(id, (run) => takeFans(answer, run)),
    () => undefined,
  );
}

/** Starts a run; false while one is still going. */
export function startThermalRun(nvidia: boolean): boolean {
  if (current.running) return false;
  const id = ++runId;
  current = { ...IDLE_RUN, running: true };
  listeners.forEach((l) => l());
  const start = Date.now();
  const timer = setInterval(() => tick(id, start, nvidia), TICK_MS);
  const finish = (scores: number[]) => {
    clearInterval(timer);
    update(id, () => ({ running: false, scores, finishedAt: Date.now() }));
    // Nobody is watching: the result is dropped, as leaving the page drops it.
    if (!listeners.size && id === runId) current = IDLE_RUN;
  };
  stressCpu(TEST_SECS).then(
    (scores) => finish(Array.isArray(scores) ? scores : []),
    () => finish([]),
  );
  return true;
}

export const thermalRun = (): ThermalRun => current;

export function watchThermalRun(listener: () => void): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
    // A finished result lives only while its page is shown.
    if (!listeners.size && !current.running) current = IDLE_RUN;
  };
}
