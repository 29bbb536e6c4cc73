import type { Report } from '../report/report';

export type RenderedReport = Record<string, unknown>;

/** Stand-in until the rendered report is built: an empty object. */
export function renderReport(report: Report): RenderedReport {
  void report;
  return {};
}
