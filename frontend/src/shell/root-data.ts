import { useCallback, useRef, useState } from 'react';
import {
  deepInfo,
  deviceInfo,
  hardwareDetails,
  listApps,
  securityChecks,
  startupItems,
  systemCrashes,
  winExtra,
} from '../bridge/commands';
import type { HardwareDetails, InstalledApp } from '../bridge/records';
import type { RootData, RootKey, Unread } from '../pages/page-props';
import { markAnswer, markCall } from './start-marks';

export const EMPTY_ROOT: RootData = {
  device: null,
  checks: null,
  deep: null,
  details: null,
  win: null,
  crashes: null,
  apps: null,
  startup: null,
};

type Loader<K extends RootKey> = [K, () => Promise<RootData[K]>, RootData[K]];

// In start-up order; the third entry is what a failure leaves.
const LOADERS = [
  ['device', deviceInfo, null],
  ['checks', securityChecks, []],
  ['deep', deepInfo, null],
  ['details', hardwareDetails, null],
  ['win', winExtra, null],
  ['crashes', systemCrashes, null],
  ['apps', listApps, []],
  ['startup', startupItems, []],
] as Loader<RootKey>[];

/**
 * True for an answer that holds nothing: a failure, null, or what the readers answer when they could not
 * read (an empty list, an inventory without sections). An empty list cannot be told from a reading that
 * failed, so it is never shown as a fact.
 */
export function answeredWithoutData(key: RootKey, value: RootData[RootKey]): boolean {
  if (value == null) return true;
  if (Array.isArray(value)) return value.length === 0;
  return key === 'details' && ((value as HardwareDetails).sections ?? []).length === 0;
}

type Store = <K extends RootKey>(key: K, value: RootData[K]) => void;

/** Starts the eight root commands together; each answer is stored as it arrives. */
export function loadRootData(store: Store): void {
  for (const [key, load, empty] of LOADERS) {
    markCall(key);
    load().then(
      (value) => {
        markAnswer(key);
        store(key, value ?? empty);
      },
      () => {
        markAnswer(key);
        store(key, empty);
      },
    );
  }
}

type Answer = { [K in RootKey]: [K, RootData[K]] }[RootKey];

interface EarlyRun {
  answers: Answer[];
  /** How many of `answers` the shell's first state already holds. */
  shown: number;
  store: Store | null;
}

/** The start's run, asked before the first render; its answers wait here until the shell takes them. */
let early: EarlyRun | null = null;

/**
 * Asks the root commands as the page's first script runs, so the host reads while the page still
 * loads its texts; what has answered by the first render is in it, and the shell's first refresh
 * takes this run instead of asking again.
 */
export function startRootData(): void {
  if (early) return;
  const run: EarlyRun = { answers: [], shown: 0, store: null };
  early = run;
  loadRootData((key, value) => (run.store ? run.store(key, value) : run.answers.push([key, value] as Answer)));
}

/** The first state: the early run's answers so far. */
function firstState(): RootState {
  const answers = early?.answers ?? [];
  if (early) early.shown = answers.length;
  return answers.reduce((s, [key, value]) => stored(s, key, value, true), { data: EMPTY_ROOT, unread: {} } as RootState);
}

/**
 * Hands the early run's answers not yet shown, and those still to come, to `store`; the count of
 * those already shown, or null when there is no early run.
 */
function takeEarlyRun(store: Store): number | null {
  const run = early;
  if (!run) return null;
  early = null;
  run.store = store;
  for (const [key, value] of run.answers.slice(run.shown)) store(key, value);
  return run.shown;
}

/** How far a refresh has come: answers in and commands asked; null while none runs. */
export interface RefreshProgress {
  done: number;
  total: number;
}

interface RootState {
  data: RootData;
  unread: Unread;
}

/** Stores one answer; null while a command runs again is "not loaded", never "unread". */
function stored<K extends RootKey>(state: RootState, key: K, value: RootData[K], answered: boolean): RootState {
  const unread = { ...state.unread, [key]: answered && answeredWithoutData(key, value) };
  return { data: { ...state.data, [key]: value }, unread };
}

export function useRootData() {
  const [state, setState] = useState<RootState>(firstState);
  const [progress, setProgress] = useState<RefreshProgress | null>(null);
  const latest = useRef(0);
  const refresh = useCallback(() => {
    const run = ++latest.current;
    const total = LOADERS.length;
    let done = 0;
    const store: Store = (key, value) => {
      setState((s) => stored(s, key, value, true));
      done += 1;
      if (run === latest.current) setProgress(done < total ? { done, total } : null);
    };
    const shown = takeEarlyRun(store);
    if (shown === null) loadRootData(store);
    done += shown ?? 0;
    setProgress(done < total ? { done, total } : null);
  }, []);
  const setApps = useCallback(
    (apps: InstalledApp[] | null) => setState((s) => stored(s, 'apps', apps, apps !== null)),
    [],
  );
  return { data: state.data, unread: state.unread, refresh, progress, setApps };
}
