import { useState } from 'react';
import { liveStats } from '../bridge/commands';
import type { LiveStats } from '../bridge/records';
import { createLiveStore, type LiveStore } from '../live/live-store';
import { usePoll } from '../live/use-poll';
import { watchesLive } from './device-flags';
import { markAnswer, markCall } from './start-marks';

const LIVE_EVERY_MS = 2000;

function askLive(): Promise<LiveStats> {
  markCall('live');
  return liveStats();
}

/** The start's first sample, asked with the root commands before the first render. */
interface EarlySample {
  answer: LiveStats | null;
  asked: Promise<LiveStats | null>;
}
let early: EarlySample | null = null;

/** Asks the first sample at once; a phone's browser watches nothing. */
export function startLive(): void {
  if (early || !watchesLive()) return;
  const run: EarlySample = { answer: null, asked: Promise.resolve(null) };
  run.asked = askLive().then(
    (live) => {
      markAnswer('live');
      run.answer = live;
      return live;
    },
    () => null,
  );
  early = run;
}

/**
 * A store with the early sample in it (at once when it has answered, so the first render shows it);
 * with an early sample the poll's first ask comes an interval later.
 */
function takeEarly(): { store: LiveStore; atOnce: boolean } {
  const store = createLiveStore();
  const run = early;
  early = null;
  if (!run) return { store, atOnce: true };
  if (run.answer) store.push(run.answer);
  else void run.asked.then((live) => live && store.push(live));
  return { store, atOnce: false };
}

/** Polls the live statistics into a store of their own; the shell itself never re-renders for a sample. */
export function useLive(enabled: boolean): LiveStore {
  const [{ store, atOnce }] = useState(takeEarly);
  usePoll(
    enabled,
    LIVE_EVERY_MS,
    askLive,
    (live) => {
      markAnswer('live');
      if (live) store.push(live);
    },
    undefined,
    { atOnce },
  );
  return store;
}
