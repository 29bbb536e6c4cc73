import { useCallback, useState } from 'react';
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

export function useRootData() {
  const [data, setData] = useState<RootData>(EMPTY_ROOT);
  const refresh = useCallback(() => {
    loadRootData((key, value) => setData((d) => ({ ...d, [key]: value })));
  }, []);
  const setApps = useCallback((apps: InstalledApp[] | null) => setData((d) => ({ ...d, apps })), []);
  return { data, refresh, setApps };
}
