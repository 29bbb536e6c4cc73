import type { LargeFile } from '../../bridge/records';
import { formatNumber } from '../../i18n/translate';

export const THRESHOLDS_MB = [300, 1000, 5000] as const;
export const DEFAULT_THRESHOLD_MB = 300;

export function thresholdLabel(mb: number): string {
  return mb < 1000 ? `${formatNumber(mb)} MB` : `${formatNumber(mb / 1000)} GB`;
}

/** Files of at least the threshold (1 MB = 10^6 bytes), in the scan's order. */
export function shownLargeFiles(files: LargeFile[], thresholdMb: number): LargeFile[] {
  const min = thresholdMb * 1_000_000;
  return files.filter((f) => f.bytes >= min);
}

/** The path without its last segment, for Windows and POSIX separators alike. */
export function folderOf(path: string): string {
  const cut = Math.max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
  return cut < 0 ? '' : path.slice(0, cut);
}
