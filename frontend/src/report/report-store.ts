import type { Report } from './report';
import { readStoredList, writeStoredList } from './stored-list';

export const REPORTS_KEY = 'tarnel.reports.v1';
const MAX_REPORTS = 50;

export function loadReports(): Report[] {
  return readStoredList(REPORTS_KEY) as Report[];
}

function writeReports(list: Report[]): void {
  writeStoredList(REPORTS_KEY, list);
}

/** Adds or updates a report; either way it becomes the newest. */
export function saveReport(report: Report): void {
  const rest = loadReports().filter((r) => r.id !== report.id);
  writeReports([report, ...rest].slice(0, MAX_REPORTS));
}

export function deleteReport(id: string): void {
  writeReports(loadReports().filter((r) => r.id !== id));
}

export function clearReports(): void {
  try {
    localStorage.removeItem(REPORTS_KEY);
  } catch {
    // Ignored like every other storage failure.
  }
}
