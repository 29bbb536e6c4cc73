import { formatNumber, translate } from '../i18n/translate';
import { monthsSince } from './months-since';
import { crashLevel } from './crash-level';
import { checkCoverage, checkMade, lineCheck, type CoverageFacts } from './check-coverage';
import { isPhoneDevice } from './phone-device';
import { checkStatusView, LOCK_IDS, type StatusIcon, type Tone } from './check-status-view';
import type { Report } from './report';
import { mayBeWindows } from '../bridge/device-system';

export interface ResultItem {
  key: string;
  name: string;
  sub?: string;
  src?: 'auto' | 'try';
  tone: Tone;
  icon: StatusIcon;
  text: string;
}

export interface ResultGroups {
  lock: ResultItem[];
  hw: ResultItem[];
  notChecked: ResultItem[];
}

type GroupInput = Pick<Report, 'device' | 'details' | 'checks' | 'manual'> & Pick<CoverageFacts, 'crashes' | 'win'>;

const OK = { tone: 'ok', icon: 'check' } as const;
const WARN = { tone: 'warn', icon: 'warn' } as const;
const ERR = { tone: 'err', icon: 'err' } as const;
const NA = { tone: 'na', icon: 'na' } as const;

/** The report's lines as the three groups shown, printed and shared. */
export function resultGroups(report: GroupInput): ResultGroups {
  const groups: ResultGroups = { lock: [], hw: [], notChecked: [] };
  const mac = report.device.platform === 'macos';
  lockLines(report, mac, groups);
  androidLines(report, groups);
  batteryLine(report, mac, groups);
  diskLine(report, groups);
  driverLine(report, mac, groups);
  crashLine(report, mac, groups);
  storageLine(report, groups);
  unreadLines(report, groups);
  testLines(report, groups);
  return groups;
}

const CHECK_NAMES: Record<string, string> = { locks: 'flow.auto.lock', security: 'item.security', win: 'item.win' };

/** A check the coverage names as not made, where no line of its own says so. */
function unreadLines(report: GroupInput, groups: ResultGroups): void {
  const listed = new Set(groups.notChecked.map((line) => lineCheck(line.key)));
  for (const check of checkCoverage(report).missing) {
    if (listed.has(check) || !CHECK_NAMES[check]) continue;
    groups.notChecked.push({ key: check, name: translate(CHECK_NAMES[check]), ...NA, text: translate('st.notChecked') });
  }
}

function lockLines(report: GroupInput, mac: boolean, groups: ResultGroups): void {
  for (const check of report.checks) {
    if (!LOCK_IDS.includes(check.id)) continue;
    const view = checkStatusView(check, mac, mayBeWindows(report.device));
    const line: ResultItem = { key: check.id, name: view.label, src: 'auto', tone: view.tone, icon: view.icon, text: view.text };
    const unread = check.status === 'unknown' || check.status === 'needs_admin';
    (unread ? groups.notChecked : groups.lock).push(line);
  }
}

function androidLines(report: GroupInput, groups: ResultGroups): void {
  const android = report.device.android;
  if (!android) return;
  const lockName = translate('and.screenlock');
  if (android.screen_lock == null) {
    // The cable never gives it: listed, with the reason, and no reading that failed.
    groups.notChecked.push({ key: 'screen_lock', name: lockName, sub: translate('m.lockNoCable'), ...NA, text: translate('st.notChecked') });
  } else {
    groups.lock.push({
      key: 'screen_lock',
      name: lockName,
      src: 'auto',
      ...(android.screen_lock ? OK : WARN),
      text: translate(android.screen_lock ? 'st.set' : 'm.notSet'),
    });
  }
  const months = monthsSince(android.security_patch);
  const name = translate('item.patchFull');
  if (months === null) {
    groups.notChecked.push({ key: 'patch', name, ...NA, text: translate('st.notChecked') });
    return;
  }
  const old = months >= 3;
  const os = report.device.os_version;
  groups.hw.push({
    key: 'patch',
    name,
    // A phone's system version already names its patch: printed once.
    sub: os.includes(android.security_patch) ? os : `${os} · ${android.security_patch}`,
    src: 'auto',
    ...(old ? WARN : OK),
    text: old ? translate('m.patchOldShort', { n: String(months) }) : translate('st.pass'),
  });
}

function batteryLine(report: GroupInput, mac: boolean, groups: ResultGroups): void {
  const battery = report.device.battery;
  const name = translate('item.battery');
  const android = Boolean(report.device.android);
  if (!battery) {
    const phone = isPhoneDevice(report.device);
    const text = translate(phone ? 'm.healthNaShort' : 'bat.none');
    const level = report.device.android?.battery_level;
    const sub = level != null ? { sub: translate('m.level', { n: formatNumber(level) }) } : {};
    // A computer that answered without a battery has none: checked, and nothing to flag.
    const made = checkMade('battery', report);
    (made ? groups.hw : groups.notChecked).push({ key: 'battery', name, ...sub, ...NA, ...(made ? { src: 'auto' as const } : {}), text });
    return;
  }
  const health = formatNumber(battery.health_pct);
  const parts = [android ? phoneHealth(report.device.android?.battery_health_est, battery.health_pct) : `${health}% ${translate('bat.realHealth')}`];
  if (!android && battery.os_reported_pct != null) {
    const os = translate('bat.osReports', { os: mac ? 'macOS' : 'Windows' });
    parts.push(`${os} ${formatNumber(battery.os_reported_pct)}%`);
  }
  if (battery.cycles != null) parts.push(`${battery.cycles} ${translate('bat.cycles')}`);
  groups.hw.push({
    key: 'battery',
    name,
    sub: parts.join(' · '),
    src: 'auto',
    ...(battery.grade === 'good' ? OK : WARN),
    text: translate(`bat.${battery.grade}`),
  });
}

/** The same word and figure for a phone's battery health as its card on the phone page. */
function phoneHealth(estimated: boolean | null | undefined, health: number): string {
  if (estimated === false) return translate('m.healthMaker', { n: formatNumber(health, 1) });
  return translate('m.healthEst', { n: formatNumber(health) });
}

// An inventory that could not run answers an empty health text: the disk was not checked.
const DISK_HEALTHS: readonly string[] = ['ok', 'warn', 'fail'];

function diskLine(report: GroupInput, groups: ResultGroups): void {
  if (isPhoneDevice(report.device)) return;
  const health = DISK_HEALTHS.includes(report.details.disk_health) ? report.details.disk_health : 'unknown';
  const detail = report.details.disk_health_detail;
  const line: ResultItem = {
    key: 'disk',
    name: translate('item.disk'),
    ...(detail ? { sub: `SMART: ${detail}` } : {}),
    src: 'auto',
    ...(health === 'ok' ? OK : health === 'unknown' ? NA : WARN),
    text: translate(`disk.${health}`),
  };
  (health === 'unknown' ? groups.notChecked : groups.hw).push(line);
}

function driverLine(report: GroupInput, mac: boolean, groups: ResultGroups): void {
  if (mac || isPhoneDevice(report.device)) return;
  const issues = report.details.driver_issues ?? [];
  const base = { key: 'driver', name: translate('item.driver'), src: 'auto' } as const;
  // An inventory that never ran, or a device query that failed, says nothing about the drivers.
  if (!checkMade('drivers', report)) {
    groups.notChecked.push({ key: 'driver', name: base.name, ...NA, text: translate('st.notChecked') });
    return;
  }
  if (issues.length === 0) {
    groups.hw.push({ ...base, ...OK, text: translate('st.pass') });
    return;
  }
  const text = `${issues.length} ${translate('flow.fail').toLowerCase()}`;
  groups.hw.push({ ...base, ...WARN, text, sub: issues.slice(0, 3).join(', ') });
}

function crashLine(report: GroupInput, mac: boolean, groups: ResultGroups): void {
  const c = report.crashes;
  if (!c || c.ok !== true) {
    // A computer's crash log that could not be read is a check not made; a phone has none.
    if (!isPhoneDevice(report.device)) groups.notChecked.push({ key: 'crashes', name: translate('nav.crashes'), ...NA, text: translate('st.notChecked') });
    return;
  }
  const system = c.system ?? 0;
  const hw = c.hw ?? 0;
  const level = crashLevel(c);
  const parts = [`${translate(mac ? 'cr.panic' : 'cr.bsod')}: ${system}`];
  if (c.power != null) parts.push(`${translate('cr.power')}: ${c.power}`);
  if (hw > 0) parts.push(`${translate('cr.hw')}: ${hw}`);
  const eyebrow = translate('cr.eyebrow', { d: String(c.days) });
  parts.push(eyebrow.slice(eyebrow.lastIndexOf('·') + 1).trim());
  // Read in part, a log with nothing found is no clean log.
  const partly = c.power === null || c.hw === null;
  const clean = level === 'ok' && partly ? NA : OK;
  groups.hw.push({
    key: 'crashes',
    name: translate('nav.crashes'),
    sub: parts.join(' · '),
    src: 'auto',
    ...(level === 'bad' ? ERR : level === 'warn' ? WARN : clean),
    text: translate(system > 0 || hw > 0 ? `cr.lv.${level}` : partly ? 'cr.nonePart' : 'cr.none'),
  });
  crashPartsLine(c, groups);
}

/** The counts a failed query left unread: the log was read in part. */
function crashPartsLine(c: NonNullable<GroupInput['crashes']>, groups: ResultGroups): void {
  const unread = [c.power === null ? translate('cr.power') : null, c.hw === null ? translate('cr.hw') : null].filter((n) => n !== null);
  if (unread.length === 0) return;
  groups.notChecked.push({ key: 'crash_parts', name: unread.join(', '), ...NA, text: translate('st.notChecked') });
}

/** A phone's storage as its page read it. */
function storageLine(report: GroupInput, groups: ResultGroups): void {
  if (!isPhoneDevice(report.device)) return;
  const disk = report.device.disks[0];
  const name = translate('m.storage');
  if (!disk) {
    groups.notChecked.push({ key: 'storage', name, ...NA, text: translate('st.notChecked') });
    return;
  }
  const text = translate('m.storageSub', { free: formatNumber(disk.avail_gb ?? 0, 1), total: formatNumber(disk.total_gb) });
  groups.hw.push({ key: 'storage', name, src: 'auto', tone: 'info', icon: 'info', text });
}

const PARTS_TEXT: Record<string, string> = { pass: 't.parts.genuine', none: 't.parts.none', fail: 't.parts.unknown' };

function testLine(id: string, result: string): { line: Omit<ResultItem, 'key' | 'name'>; answered: boolean } {
  if (id === 'parts' && PARTS_TEXT[result]) {
    const tone = result === 'fail' ? WARN : OK;
    return { line: { sub: translate('t.parts.self'), src: 'try', ...tone, text: translate(PARTS_TEXT[result]) }, answered: true };
  }
  if (id !== 'parts' && (result === 'pass' || result === 'fail')) {
    const pass = result === 'pass';
    return { line: { src: 'try', ...(pass ? OK : ERR), text: translate(pass ? 'st.pass' : 'st.fail') }, answered: true };
  }
  const text = translate(result === 'absent' && id !== 'parts' ? 'st.absent' : 'st.skipped');
  return { line: { ...NA, text }, answered: false };
}

function testLines(report: GroupInput, groups: ResultGroups): void {
  for (const [id, result] of Object.entries(report.manual)) {
    const { line, answered } = testLine(id, result);
    (answered ? groups.hw : groups.notChecked).push({ key: id, name: translate(`t.${id}`), ...line });
  }
}
