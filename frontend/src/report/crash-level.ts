import type { CrashSummary } from '../bridge/records';

export type CrashLevel = 'ok' | 'warn' | 'bad';

/** Many blue screens or any hardware error is bad; some blue screens or many sudden shutdowns a warning. */
export function crashLevel(summary: Pick<CrashSummary, 'system' | 'power' | 'hw'>): CrashLevel {
  const system = summary.system ?? 0;
  const hw = summary.hw ?? 0;
  const power = summary.power ?? 0;
  if (system >= 5 || hw > 0) return 'bad';
  if (system >= 2 || power >= 5) return 'warn';
  return 'ok';
}
