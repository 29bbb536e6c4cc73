import type { Report } from '../../report/report';
import type { ForecastPoint } from './battery-forecast';

const MAX_REPORTS = 30;

export interface HistorySeries {
  /** Oldest first. */
  reports: Report[];
  /** The reports whose device has a battery, oldest first. */
  battery: Report[];
  health: number[];
  scores: number[];
  points: ForecastPoint[];
  latest: Report | null;
}

const madeAt = (r: Report) => {
  const t = Date.parse(r.createdAt);
  return Number.isFinite(t) ? t : -Infinity;
};

/** The newest stored reports by creation time: the store keeps a re-saved report at its head. */
export function historySeries(stored: readonly Report[]): HistorySeries {
  const newest = [...stored].sort((a, b) => madeAt(b) - madeAt(a) || 0).slice(0, MAX_REPORTS);
  const reports = newest.reverse();
  const battery = reports.filter((r) => r.device?.battery);
  return {
    reports,
    battery,
    health: battery.map((r) => r.device.battery!.health_pct),
    scores: reports.map((r) => r.score),
    points: battery.filter((r) => Number.isFinite(madeAt(r))).map((r) => ({ at: madeAt(r), v: r.device.battery!.health_pct })),
    latest: reports.length ? reports[reports.length - 1] : null,
  };
}
