import { listApps } from '../../bridge/commands';
import type { InstalledApp } from '../../bridge/records';

let latest = 0;

/** Empties the list and reads it again; a failure gives an empty list, and only the newest request's answer is kept. */
export function refreshApps(setApps: (apps: InstalledApp[] | null) => void): Promise<void> {
  const request = ++latest;
  setApps(null);
  return listApps()
    .then((apps) => apps ?? [], () => [])
    .then((apps) => {
      if (request === latest) setApps(apps);
    });
}
