import { useSyncExternalStore } from 'react';
import type { Report } from './report';
import { newestReport, storedReports, watchReports } from './report-store';

/** The newest stored report, following every save and delete. */
export function useLastReport(): Report | null {
  return useSyncExternalStore(watchReports, newestReport);
}

/** The stored reports, newest first, following every save and delete. */
export function useStoredReports(): readonly Report[] {
  return useSyncExternalStore(watchReports, storedReports);
}
