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
import type { InstalledApp } from '../bridge/records';
import type { RootData } from '../pages/page-props';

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

type Loader<K extends keyof RootData> = [K, () => Promise<RootData[K]>, RootData[K]];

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
] as Loader<keyof RootData>[];

/** Starts the eight root commands together; each answer is stored as it arrives. */
export function loadRootData(store: <K extends keyof RootData>(key: K, value: RootData[K]) => void): void {
  for (const [key, load, empty] of LOADERS) {
    load().then(
      (value) => store(key, value ?? empty),
      () => store(key, empty),
    );
  }
}

/** How far a refresh has come: answers in and commands asked; null while none runs. */
export interface RefreshProgress {
  done: number;
  total: number;
}

export function useRootData() {
  const [data, setData] = useState<RootData>(EMPTY_ROOT);
  const [progress, setProgress] = useState<RefreshProgress | null>(null);
  const latest = useRef(0);
  const refresh = useCallback(() => {
    const run = ++latest.current;
    const total = LOADERS.length;
    let done = 0;
    setProgress({ done, total });
    loadRootData((key, value) => {
      setData((d) => ({ ...d, [key]: value }));
      done += 1;
      if (run === latest.current) setProgress(done < total ? { done, total } : null);
    });
  }, []);
  const setApps = useCallback((apps: InstalledApp[] | null) => setData((d) => ({ ...d, apps })), []);
  return { data, refresh, progress, setApps };
}
