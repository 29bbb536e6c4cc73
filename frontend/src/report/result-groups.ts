import { formatNumber, translate } from '../i18n/translate';
import { monthsSince } from './months-since';
import { crashLevel } from './crash-level';
import { isPhoneDevice } from './check-coverage';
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

type GroupInput = Pick<Report, 'device' | 'details' | 'checks' | 'manual'> & { crashes?: Report['crashes'] };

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
  testLines(report, groups);
  return groups;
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
    groups.notChecked.push({ key: 'screen_lock', name: lockName, ...NA, text: translate('m.notChecked') });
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
  if (months === null) return;
  const old = months >= 3;
  groups.hw.push({
    key: 'patch',
    name: translate('item.patchFull'),
    sub: `${report.device.os_version} · ${android.security_patch}`,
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
    const text = translate(android ? 'm.healthNaShort' : 'bat.none');
    const level = report.device.android?.battery_level;
    const sub = level != null ? { sub: translate('m.level', { n: formatNumber(level) }) } : {};
    groups.notChecked.push({ key: 'battery', name, ...sub, ...NA, text });
    return;
  }
  const health = formatNumber(battery.health_pct);
  const parts = [android ? translate('m.healthEst', { n: health }) : `${health}% ${translate('bat.realHealth')}`];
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

// An inventory that could not run answers an empty health text: the disk was not checked.
const DISK_HEALTHS: readonly string[] = ['ok', 'warn', 'fail'];

function diskLine(report: GroupInput, groups: ResultGroups): void {
  if (report.device.android) return;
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
  // An inventory without sections never ran, so its empty issue list says nothing about the drivers.
  if ((report.details.sections ?? []).length === 0) {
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
  groups.hw.push({
    key: 'crashes',
    name: translate('nav.crashes'),
    sub: parts.join(' · '),
    src: 'auto',
    ...(level === 'bad' ? ERR : level === 'warn' ? WARN : OK),
    text: translate(system > 0 || hw > 0 ? `cr.lv.${level}` : 'cr.none'),
  });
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
