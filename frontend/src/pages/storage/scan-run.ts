import { storageScan } from '../../bridge/commands';
import type { StorageScan } from '../../bridge/records';

let running: Promise<StorageScan | null> | null = null;

/**
 * One disk scan at a time: a page that opens while a scan runs joins it
 * rather than starting a second walk of the disk.
 */
export function runScan(): Promise<StorageScan | null> {
  running ??= storageScan()
    .then((scan) => scan ?? null, () => null)
    .finally(() => {
      running = null;
    });
  return running;
}

export const scanRunning = (): Promise<StorageScan | null> | null => running;
