export type SignalGrade = 'great' | 'good' | 'fair' | 'weak';

export function signalGrade(dbm: number | null | undefined, pct: number | null | undefined): SignalGrade | null {
  if (dbm != null) {
    if (dbm >= -55) return 'great';
    if (dbm >= -67) return 'good';
    if (dbm >= -75) return 'fair';
    return 'weak';
  }
  if (pct != null) {
    if (pct >= 80) return 'great';
    if (pct >= 60) return 'good';
    if (pct >= 40) return 'fair';
    return 'weak';
  }
  return null;
}
