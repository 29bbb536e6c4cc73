import { useSyncExternalStore } from 'react';
import type { Report } from './report';
import { newestComputerReport, storedReports, watchReports } from './report-store';

/** This computer's newest stored report, following every save and delete. */
export function useLastReport(): Report | null {
  return useSyncExternalStore(watchReports, newestComputerReport);
}

/** The stored reports, newest first, following every save and delete. */
export function useStoredReports(): readonly Report[] {
  return useSyncExternalStore(watchReports, storedReports);
}
