import { translate } from '../../i18n/translate';

/** One report's battery health at the time the report was made. */
export interface ForecastPoint {
  at: number;
  v: number;
}

const DAY_MS = 86_400_000;
const MIN_SPAN_DAYS = 14;
const WORN_PCT = 80;
const STABLE_SLOPE = -0.001;

/** The forecast text for points oldest first; the slope comes from the first and last point alone. */
export function batteryForecast(points: readonly ForecastPoint[]): string {
  if (points.length < 2) return translate('hist.fcNone');
  const first = points[0];
  const last = points[points.length - 1];
  const span = (last.at - first.at) / DAY_MS;
  if (span < MIN_SPAN_DAYS) return translate('hist.fcWait', { d: Math.max(0, Math.round(span)) });
  const slope = (last.v - first.v) / span;
  if (slope >= STABLE_SLOPE) return translate('hist.fcStable');
  if (last.v <= WORN_PCT) return translate('hist.fcBelow');
  return translate('hist.fcMonths', { m: Math.round((last.v - WORN_PCT) / -slope / 30) });
}
