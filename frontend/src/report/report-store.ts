import type { Report } from './report';

export const REPORTS_KEY = 'tarnel.reports.v1';
const MAX_REPORTS = 50;

export function loadReports(): Report[] {
  try {
    const text = localStorage.getItem(REPORTS_KEY);
    if (text === null) return [];
    const list: unknown = JSON.parse(text);
    return Array.isArray(list) ? (list as Report[]) : [];
  } catch {
    return [];
  }
}

function writeReports(list: Report[]): void {
  try {
    localStorage.setItem(REPORTS_KEY, JSON.stringify(list));
  } catch {
    // Storage full or unavailable: the stored list stays as it was.
  }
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
