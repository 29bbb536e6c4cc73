import type { DeepInfo, SecurityCheck } from '../bridge/records';
import { monthsSince } from './months-since';
import { isPhoneDevice } from './phone-device';
import { AUTO_CHECKS, type AutoCheck, type CheckCoverage, type Report } from './report';

/** The facts a result rests on; `deep` only feeds the connectivity reading. */
export type CoverageFacts = Partial<Pick<Report, 'device' | 'details' | 'checks' | 'win' | 'crashes'>> & { deep?: DeepInfo | null };

/** What the guided check reads besides the checks the verdict rests on: they name nothing in the headline. */
export type Reading = AutoCheck | 'specs' | 'conn';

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
const inventoryRan = (details: CoverageFacts['details']): boolean => (details?.sections ?? []).length > 0;

/** device_info answered: a failed reading is the empty record, with no system named. */
const deviceAnswered = (device: CoverageFacts['device']): boolean => Boolean(device && (device.platform || device.os_name));

/** Which facts of a check were there; a check is made when all were. */
const PARTS: Record<Reading, (f: CoverageFacts) => boolean[]> = {
  disk: (f) => [['ok', 'warn', 'fail'].includes(f.details?.disk_health ?? '')],
  // A computer that answered without a battery has none to check; a phone's battery health was read or not.
  battery: (f) => [f.device?.battery != null || (!isPhoneDevice(f.device) && deviceAnswered(f.device))],
  locks: (f) => [checksRead(f.checks, MANAGEMENT_IDS)],
  // A failed power-loss or hardware-error query gives no count: the log was read in part.
  crashes: (f) => (f.crashes?.ok === true ? [true, f.crashes.power !== null, f.crashes.hw !== null] : [false]),
  // A failed device query gives no list, while the rest of the inventory fills.
  drivers: (f) => [inventoryRan(f.details) && Array.isArray(f.details?.driver_issues)],
  security: (f) => [checksRead(f.checks, PROTECTION_IDS)],
  // The facts the mixed-RAM and fresh-install rules read.
  win: (f) => (f.win ? [(f.win.ram ?? []).length > 0, Boolean(f.win.install_date)] : [false]),
  patch: (f) => [monthsSince(f.device?.android?.security_patch) !== null],
  storage: (f) => [(f.device?.disks ?? []).length > 0],
  specs: (f) => [deviceAnswered(f.device) || inventoryRan(f.details)],
  conn: (f) => [Boolean(f.deep && (f.deep.wifi || f.deep.bluetooth || (f.deep.ports ?? []).length > 0))],
};

/** Whether the facts show that one check or reading read its source. */
export const checkMade = (check: Reading, facts: CoverageFacts): boolean => PARTS[check](facts).every(Boolean);

const partlyMade = (check: Reading, facts: CoverageFacts): boolean => {
  const parts = PARTS[check](facts);
  return parts.some(Boolean) && !parts.every(Boolean);
};

const COMPUTER: AutoCheck[] = ['disk', 'battery', 'locks', 'crashes', 'drivers', 'security', 'win'];
const MAC: AutoCheck[] = ['disk', 'battery', 'locks', 'crashes', 'security'];

/** The checks that exist for the device: a phone's reader reads its battery, patch (Android) and storage. */
function applicableChecks(device: CoverageFacts['device']): AutoCheck[] {
  if (isPhoneDevice(device)) return device?.platform === 'ios' ? ['battery', 'storage'] : ['battery', 'patch', 'storage'];
  const list = device?.platform === 'macos' ? MAC : COMPUTER;
  return AUTO_CHECKS.filter((c) => list.includes(c));
}

/** The one answer to "was this automatic check read?", derived from the facts a report or the live data hold. */
export function checkCoverage(facts: CoverageFacts): CheckCoverage {
  const checks = applicableChecks(facts.device);
  const missing = checks.filter((c) => !checkMade(c, facts));
  return { made: checks.filter((c) => checkMade(c, facts)), missing, partly: missing.filter((c) => partlyMade(c, facts)) };
}

/** The check a result line reports on; lines of tests and of checks no verdict rests on have none. */
export function lineCheck(key: string): AutoCheck | null {
  if (MANAGEMENT_IDS.includes(key)) return 'locks';
  if (PROTECTION_IDS.includes(key)) return 'security';
  return LINE_CHECKS[key] ?? null;
}

const LINE_CHECKS: Record<string, AutoCheck> = {
  disk: 'disk', battery: 'battery', locks: 'locks', crashes: 'crashes', crash_parts: 'crashes', driver: 'drivers',
  security: 'security', win: 'win', patch: 'patch', storage: 'storage',
};
