import { useSyncExternalStore } from 'react';
import type { Report } from './report';
import { newestReport, watchReports } from './report-store';

/** The newest stored report, following every save and delete. */
export function useLastReport(): Report | null {
  return useSyncExternalStore(watchReports, newestReport);
}
