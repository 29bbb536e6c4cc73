import type { DeviceInfo, SecurityCheck } from '../bridge/records';
import type { Report } from './report';

/** The automatic checks a computer's result rests on, in the order they are named. */
export const AUTO_CHECKS = ['disk', 'battery', 'locks', 'crashes', 'drivers', 'security', 'win'] as const;
export type AutoCheck = (typeof AUTO_CHECKS)[number];

/** Which automatic checks read their source and which could not. */
export interface CheckCoverage {
  made: AutoCheck[];
  missing: AutoCheck[];
}

type Facts = Partial<Pick<Report, 'device' | 'details' | 'checks' | 'win' | 'crashes'>>;

// Statuses that say what the reader found; "unknown", "needs_admin" and unlisted words say nothing.
const READ = new Set(['detected', 'not_detected', 'on', 'off', 'warn']);
const MANAGEMENT_IDS = ['mdm', 'entra_ad', 'activation_lock', 'sip'];
const PROTECTION_IDS = ['defender', 'firewall'];

/** Made when the list holds one of the ids and every one of them that it holds was read. */
function checksRead(checks: SecurityCheck[] | undefined, ids: string[]): boolean {
  const found = (checks ?? []).filter((c) => ids.includes(c.id));
  return found.length > 0 && found.every((c) => READ.has(c.status));
}

/** An inventory that gave no sections never ran: its empty lists say nothing. */
export const inventoryRan = (details: Facts['details']): boolean => (details?.sections ?? []).length > 0;

const MADE: Record<AutoCheck, (f: Facts) => boolean> = {
  disk: (f) => ['ok', 'warn', 'fail'].includes(f.details?.disk_health ?? ''),
  battery: (f) => f.device?.battery != null,
  locks: (f) => checksRead(f.checks, MANAGEMENT_IDS),
  crashes: (f) => f.crashes?.ok === true,
  // The inventory lists the devices in error, so the drivers were checked when it ran.
  drivers: (f) => inventoryRan(f.details),
  security: (f) => checksRead(f.checks, PROTECTION_IDS),
  win: (f) => f.win != null,
};

/** Whether the facts show that one check read its source. */
export const checkMade = (check: AutoCheck, facts: Facts): boolean => MADE[check](facts);

/** A phone's or headset's record, built on the phone pages. */
export const isPhoneDevice = (device: Pick<DeviceInfo, 'platform' | 'android'> | undefined): boolean =>
  Boolean(device?.android) || device?.platform === 'android' || device?.platform === 'ios';

/** The checks that exist for the device: none of a computer's for a phone, no drivers or Windows extras on a Mac. */
function applicable(device: Facts['device']): AutoCheck[] {
  if (isPhoneDevice(device)) return [];
  if (device?.platform === 'macos') return AUTO_CHECKS.filter((c) => c !== 'drivers' && c !== 'win');
  return [...AUTO_CHECKS];
}

/** Derived from the facts a report holds. */
export function checkCoverage(facts: Facts): CheckCoverage {
  const checks = applicable(facts.device);
  return { made: checks.filter((c) => checkMade(c, facts)), missing: checks.filter((c) => !checkMade(c, facts)) };
}

const isCheckList = (v: unknown): v is AutoCheck[] =>
  Array.isArray(v) && v.every((c) => (AUTO_CHECKS as readonly unknown[]).includes(c));

/** The stored coverage; a report from before it was stored, or with one unreadable, has it from its facts. */
export function reportCoverage(report: Facts & { coverage?: unknown }): CheckCoverage {
  const stored = report.coverage as Partial<CheckCoverage> | undefined;
  if (stored && isCheckList(stored.made) && isCheckList(stored.missing)) return { made: stored.made, missing: stored.missing };
  return checkCoverage(report);
}
