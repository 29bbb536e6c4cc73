import type { BatterySample } from '../../bridge/records';
import { translate } from '../../i18n/translate';

export interface RuntimeEstimate {
  hours: number | null;
  watts: number | null;
}

const HOUR_MS = 3_600_000;
const MIN_DRAIN_VALUES = 3;

/** Hours on a full charge from the drain the battery reports, else from the drop of its charge. */
export function runtimeEstimate(samples: readonly BatterySample[], elapsedMs: number): RuntimeEstimate {
  const drains = samples.map((s) => s.watts).filter((w): w is number => w != null && w > 0);
  const fullWh = samples.find((s) => s.full_wh != null && s.full_wh !== 0)?.full_wh ?? null;
  if (drains.length >= MIN_DRAIN_VALUES && fullWh != null) {
    const watts = drains.reduce((sum, w) => sum + w, 0) / drains.length;
    return { hours: fullWh / watts, watts };
  }
  const drop = samples.length >= 2 ? samples[0].pct - samples[samples.length - 1].pct : 0;
  return { hours: drop >= 1 ? ((elapsedMs / HOUR_MS) * 100) / drop : null, watts: null };
}

/** Minutes are rounded before they are split, so 2.995 h reads 3 h 0 min. */
export function formatRuntime(hours: number): string {
  const minutes = Math.round(hours * 60);
  if (hours >= 1) return translate('bt.hm', { h: Math.floor(minutes / 60), m: minutes % 60 });
  return translate('bt.m', { m: minutes });
}
