import { isPhoneDevice } from './phone-device';
import type { Report } from './report';
import { readStoredList, writeStoredList } from './stored-list';

export const REPORTS_KEY = 'tarnel.reports.v1';
const MAX_REPORTS = 50;

const listeners = new Set<() => void>();
// The list with the stored text it was read from, so a change by any writer of the key is seen.
let cached: { text: string | null; list: readonly Report[] } | null = null;

function changed(): void {
  for (const listener of listeners) listener();
}

function storedText(): string | null {
  try {
    return localStorage.getItem(REPORTS_KEY);
  } catch {
    return null;
  }
}

export function loadReports(): Report[] {
  return readStoredList(REPORTS_KEY) as Report[];
}

function writeReports(list: Report[]): void {
  writeStoredList(REPORTS_KEY, list);
  changed();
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
  changed();
}

/** The stored list, the same array until the stored text changes; not to be changed by its readers. */
export function storedReports(): readonly Report[] {
  const text = storedText();
  if (cached?.text !== text) cached = { text, list: loadReports() };
  return cached.list;
}

/** The newest report of this computer, the same object until the store changes; phone reports are not its. */
export function newestComputerReport(): Report | null {
  return storedReports().find((report) => !isPhoneDevice(report.device)) ?? null;
}

/** Calls `listener` after every save, delete and clear; returns the unsubscribe. */
export function watchReports(listener: () => void): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}
