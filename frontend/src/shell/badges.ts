import type { CrashSummary, DeviceInfo, InstalledApp, SecurityCheck } from '../bridge/records';
import { LOCK_IDS } from '../report/check-status-view';

const STALE_SECS = 7_776_000;
const FLAGGED = new Set(['warn', 'detected', 'off']);

/** Red counts after sidebar labels, by item id. */
export function sidebarBadges(
  crashes: CrashSummary | null,
  checks: SecurityCheck[] | null,
  device: DeviceInfo | null,
): Record<string, string> {
  const badges: Record<string, string> = {};
  if (crashes && crashes.system !== 0) badges.crashes = String(crashes.system);
  const locks = (checks ?? []).filter(
    (c) => c.id !== 'activation_lock' && LOCK_IDS.includes(c.id) && FLAGGED.has(c.status),
  ).length;
  if (locks > 0) badges.security = String(locks);
  if (device?.battery?.grade === 'replace') badges.overview = '!';
  return badges;
}

/** Apps nobody seems to use; counted on a Mac only. */
export function staleAppCount(apps: InstalledApp[] | null, mac: boolean, nowSecs: number): number {
  if (!mac || !apps) return 0;
  return apps.filter((a) => !a.system && (a.last_used == null || nowSecs - a.last_used > STALE_SECS)).length;
}
