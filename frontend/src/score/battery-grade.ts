export type BatteryGrade = 'good' | 'worn' | 'replace';

export function phoneBatteryGrade(healthPct: number): BatteryGrade {
  if (healthPct >= 80) return 'good';
  if (healthPct >= 70) return 'worn';
  return 'replace';
}
