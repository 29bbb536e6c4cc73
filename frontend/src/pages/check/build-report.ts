import type { DeviceInfo } from '../../bridge/records';
import { newReportId } from '../../report/report-id';
import type { Report } from '../../report/report';
import { scoreReport } from '../../score/score-report';
import { FALLBACK_DETAILS, type FlowReadings } from './flow-readings';

/** The stored report: the scored facts first, then what the score does not read. */
export function buildReport(
  readings: FlowReadings,
  device: DeviceInfo,
  purpose: string,
  reqCode: string | null | undefined,
  now: number = Date.now(),
): Report {
  const base = {
    id: newReportId(now),
    createdAt: new Date(now).toISOString(),
    purpose,
    device,
    details: readings.details ?? FALLBACK_DETAILS,
    checks: readings.checks ?? [],
    manual: readings.manual,
    win: readings.win ?? null,
    crashes: readings.crashes ?? null,
  };
  const report: Report = { ...base, ...scoreReport(base, now) };
  if (readings.software !== undefined) report.software = readings.software;
  if (readings.deep) report.deep = readings.deep;
  if (readings.bench) report.bench = readings.bench;
  report.net = readings.net ?? null;
  if (reqCode) report.reqCode = reqCode;
  return report;
}
