import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { setLang, translate as t } from '../../../src/i18n/translate';
import { checkStatusView } from '../../../src/report/check-status-view';
import { resultGroups, type ResultItem } from '../../../src/report/result-groups';
import type { DeviceBattery, DeviceInfo, HardwareDetails } from '../../../src/bridge/records';
import type { Report } from '../../../src/report/report';

beforeEach(() => setLang('en'));
afterEach(() => setLang('vi'));

describe('checkStatusView', () => {
  it.each([
    { id: 'mdm', status: 'not_detected', mac: false, view: ['check.mdm_win', 'na', 'na', 'st.notDetected'] },
    { id: 'mdm', status: 'detected', mac: true, view: ['check.mdm', 'warn', 'warn', 'st.detected'] },
    { id: 'mdm', status: 'warn', mac: false, view: ['check.mdm_win', 'err', 'err', 'st.mdmBypass'] },
    { id: 'defender', status: 'on', mac: false, view: ['check.defender', 'ok', 'check', 'st.on'] },
    { id: 'firewall', status: 'off', mac: false, view: ['check.firewall', 'warn', 'warn', 'st.off'] },
    { id: 'sip', status: 'needs_admin', mac: true, view: ['check.sip', 'na', 'info', 'st.needsAdmin'] },
    { id: 'sip', status: 'sideways', mac: true, view: ['check.sip', 'na', 'na', 'st.unknown'] },
    { id: 'activation_lock', status: 'detected', mac: true, view: ['check.activation_lock', 'warn', 'warn', 'st.alOn'] },
    { id: 'bitlocker', status: 'on', mac: false, view: ['check.bitlocker', 'info', 'check', 'st.on'] },
    { id: 'bitlocker', status: 'off', mac: false, view: ['check.bitlocker', 'na', 'na', 'st.off'] },
    { id: 'bitlocker', status: 'off', detail: 'encrypted_protection_off', mac: false, view: ['check.bitlocker', 'na', 'na', 'st.blSuspended'] },
    { id: 'bitlocker', status: 'unknown', mac: false, view: ['check.bitlocker', 'na', 'na', 'st.blNone'] },
    { id: 'bitlocker', status: 'on', mac: true, view: ['check.bitlocker', 'ok', 'check', 'st.on'] },
    { id: 'bitlocker', status: 'off', detail: 'encrypted_protection_off', mac: true, view: ['check.bitlocker', 'warn', 'warn', 'st.off'] },
    { id: 'bitlocker', status: 'unknown', mac: true, view: ['check.bitlocker', 'na', 'na', 'st.unknown'] },
  ])('$id $status (mac $mac) $detail', ({ id, status, detail = '', mac, view: [label, tone, icon, text] }) => {
    expect(checkStatusView({ id, status, detail }, mac)).toEqual({ label: t(label), tone, icon, text: t(text) });
  });

  it.each([
    { id: 'bitlocker', status: 'unknown', windows: true, text: 'st.blNone' },
    { id: 'bitlocker', status: 'unknown', windows: false, text: 'st.notHere' },
    { id: 'defender', status: 'sideways', windows: false, text: 'st.notHere' },
    { id: 'entra_ad', status: 'unknown', windows: false, text: 'st.notHere' },
    { id: 'firewall', status: 'unknown', windows: false, text: 'st.unknown' },
    { id: 'mdm', status: 'not_detected', windows: false, text: 'st.notDetected' },
  ])('$id $status on a computer that runs Windows: $windows', ({ id, status, windows, text }) => {
    const view = checkStatusView({ id, status, detail: '' }, false, windows);
    expect([view.tone, view.text]).toEqual(['na', t(text)]);
  });
});

const windows: DeviceInfo = {
  platform: 'windows', model: 'Acme', serial_masked: null, os_name: 'Windows', os_version: '11',
  cpu: '', cores: 4, ram_gb: 8, disks: [], battery: null,
};
const details: HardwareDetails = {
  sections: [{ id: 'system', rows: [{ key: 'd.model', value: 'Acme' }] }], disk_health: 'ok', disk_health_detail: '', driver_issues: [], has_camera: true, has_mic: true, has_speaker: true,
};
const battery: DeviceBattery = { health_pct: 86.4, cycles: 120, design_wh: 50, full_wh: 43, charge_pct: 90, os_reported_pct: 91, grade: 'good' };
const check = (id: string, status: string, detail = '') => ({ id, status, detail, source: 'auto' });
const crashes = (system: number, hw: number | null, power: number | null, ok = true) =>
  ({ days: 90, ok, since_ms: null, system, hw, power, app: 0, recent: [], top_apps: [] });
const recent = new Date(Date.now() - 40 * 86_400_000).toISOString().slice(0, 10);
const old = new Date(Date.now() - 200 * 86_400_000).toISOString().slice(0, 10);

function report(over: Partial<Report>): Report {
  return { device: windows, details, checks: [], manual: {}, crashes: null, ...over } as Report;
}

type Line = [group: 'lock' | 'hw' | 'notChecked', key: string, tone: string, text: string, sub?: string];
const line = (r: Report, key: string): Line | undefined => {
  const groups = resultGroups(r);
  for (const g of ['lock', 'hw', 'notChecked'] as const) {
    const item: ResultItem | undefined = groups[g].find((i) => i.key === key);
    if (item) return [g, item.key, item.tone, item.text, ...(item.sub !== undefined ? [item.sub] : [])] as Line;
  }
  return undefined;
};

describe('resultGroups', () => {
  it.each<{ name: string; input: Partial<Report>; key: string; expected: () => Line | undefined }>([
    { name: 'unlisted status stays in the lock group', input: { checks: [check('sip', 'odd')] }, key: 'sip', expected: () => ['lock', 'sip', 'na', t('st.unknown')] },
    { name: 'unknown status goes to not checked', input: { checks: [check('mdm', 'unknown')] }, key: 'mdm', expected: () => ['notChecked', 'mdm', 'na', t('st.unknown')] },
    { name: 'needs admin goes to not checked', input: { checks: [check('sip', 'needs_admin')] }, key: 'sip', expected: () => ['notChecked', 'sip', 'na', t('st.needsAdmin')] },
    { name: 'bitlocker unknown on Windows', input: { checks: [check('bitlocker', 'unknown')] }, key: 'bitlocker', expected: () => ['notChecked', 'bitlocker', 'na', t('st.blNone')] },
    { name: 'firewall is not a lock line', input: { checks: [check('firewall', 'off')] }, key: 'firewall', expected: () => undefined },
    {
      name: 'battery with the system figure and cycles', input: { device: { ...windows, battery } }, key: 'battery',
      expected: () => ['hw', 'battery', 'ok', t('bat.good'), `86% ${t('bat.realHealth')} · ${t('bat.osReports', { os: 'Windows' })} 91% · 120 ${t('bat.cycles')}`],
    },
    {
      name: 'battery without the system figure', input: { device: { ...windows, battery: { ...battery, os_reported_pct: null, grade: 'worn' } } }, key: 'battery',
      expected: () => ['hw', 'battery', 'warn', t('bat.worn'), `86% ${t('bat.realHealth')} · 120 ${t('bat.cycles')}`],
    },
    // A computer that answered without a battery has been checked: it has none.
    { name: 'desktop without battery', input: {}, key: 'battery', expected: () => ['hw', 'battery', 'na', t('bat.none')] },
    { name: 'a computer whose summary failed', input: { device: { ...windows, platform: '' as never, os_name: '' } }, key: 'battery', expected: () => ['notChecked', 'battery', 'na', t('bat.none')] },
    { name: 'disk unknown', input: { details: { ...details, disk_health: 'unknown' } }, key: 'disk', expected: () => ['notChecked', 'disk', 'na', t('disk.unknown')] },
    { name: 'disk warn', input: { details: { ...details, disk_health: 'warn', disk_health_detail: 'Pred fail' } }, key: 'disk', expected: () => ['hw', 'disk', 'warn', t('disk.warn'), 'SMART: Pred fail'] },
    { name: 'disk fail', input: { details: { ...details, disk_health: 'fail' } }, key: 'disk', expected: () => ['hw', 'disk', 'warn', t('disk.fail')] },
    // The empty record of an inventory that could not run.
    { name: 'disk health left empty', input: { details: { ...details, sections: [], disk_health: '' } }, key: 'disk', expected: () => ['notChecked', 'disk', 'na', t('disk.unknown')] },
    {
      name: 'five driver issues list three', input: { details: { ...details, driver_issues: ['a', 'b', 'c', 'd', 'e'] } }, key: 'driver',
      expected: () => ['hw', 'driver', 'warn', `5 ${t('flow.fail').toLowerCase()}`, 'a, b, c'],
    },
    { name: 'no driver issues', input: {}, key: 'driver', expected: () => ['hw', 'driver', 'ok', t('st.pass')] },
    { name: 'a failed device query checked no driver', input: { details: { ...details, driver_issues: null } }, key: 'driver', expected: () => ['notChecked', 'driver', 'na', t('st.notChecked')] },
    { name: 'an inventory that never ran checked no driver', input: { details: { ...details, sections: [] } }, key: 'driver', expected: () => ['notChecked', 'driver', 'na', t('st.notChecked')] },
    { name: 'no driver line on a Mac', input: { device: { ...windows, platform: 'macos' } }, key: 'driver', expected: () => undefined },
    { name: 'a failed crash scan was not checked', input: { crashes: crashes(9, 1, 9, false) }, key: 'crashes', expected: () => ['notChecked', 'crashes', 'na', t('st.notChecked')] },
    { name: 'a crash log never read was not checked', input: { crashes: null }, key: 'crashes', expected: () => ['notChecked', 'crashes', 'na', t('st.notChecked')] },
    { name: 'a phone has no crash log to miss', input: { device: { ...windows, platform: 'android' } }, key: 'crashes', expected: () => undefined },
    {
      name: 'hardware errors are bad', input: { crashes: crashes(1, 2, 0) }, key: 'crashes',
      expected: () => ['hw', 'crashes', 'err', t('cr.lv.bad'), `${t('cr.bsod')}: 1 · ${t('cr.power')}: 0 · ${t('cr.hw')}: 2 · last 90 days`],
    },
    {
      name: 'power losses alone warn with the none text', input: { crashes: crashes(0, 0, 6) }, key: 'crashes',
      expected: () => ['hw', 'crashes', 'warn', t('cr.none'), `${t('cr.bsod')}: 0 · ${t('cr.power')}: 6 · last 90 days`],
    },
    {
      name: 'a log read in part finds no crashes in what it read', input: { crashes: crashes(0, null, 0) }, key: 'crashes',
      expected: () => ['hw', 'crashes', 'na', t('cr.nonePart'), `${t('cr.bsod')}: 0 · ${t('cr.power')}: 0 · last 90 days`],
    },
    { name: 'the counts a failed query left unread', input: { crashes: crashes(0, null, null) }, key: 'crash_parts', expected: () => ['notChecked', 'crash_parts', 'na', t('st.notChecked')] },
    { name: 'some crashes warn', input: { crashes: crashes(3, 0, null) }, key: 'crashes', expected: () => ['hw', 'crashes', 'warn', t('cr.lv.warn'), `${t('cr.bsod')}: 3 · last 90 days`] },
    { name: 'a passed test', input: { manual: { display: 'pass' } }, key: 'display', expected: () => ['hw', 'display', 'ok', t('st.pass')] },
    { name: 'a failed test', input: { manual: { display: 'fail' } }, key: 'display', expected: () => ['hw', 'display', 'err', t('st.fail')] },
    { name: 'an absent test', input: { manual: { camera: 'absent' } }, key: 'camera', expected: () => ['notChecked', 'camera', 'na', t('st.absent')] },
    { name: 'none counts as skipped', input: { manual: { mic: 'none' } }, key: 'mic', expected: () => ['notChecked', 'mic', 'na', t('st.skipped')] },
    { name: 'parts none is genuine-none', input: { manual: { parts: 'none' } }, key: 'parts', expected: () => ['hw', 'parts', 'ok', t('t.parts.none'), t('t.parts.self')] },
    { name: 'parts fail', input: { manual: { parts: 'fail' } }, key: 'parts', expected: () => ['hw', 'parts', 'warn', t('t.parts.unknown'), t('t.parts.self')] },
    { name: 'parts absent is skipped', input: { manual: { parts: 'absent' } }, key: 'parts', expected: () => ['notChecked', 'parts', 'na', t('st.skipped')] },
    {
      name: 'android screen lock not set', input: { device: { ...windows, platform: 'android', android: { security_patch: recent, screen_lock: false } } }, key: 'screen_lock',
      expected: () => ['lock', 'screen_lock', 'warn', t('m.notSet')],
    },
    {
      name: 'android recent patch', input: { device: { ...windows, platform: 'android', os_version: '15', android: { security_patch: recent, screen_lock: true } } }, key: 'patch',
      expected: () => ['hw', 'patch', 'ok', t('st.pass'), `15 · ${recent}`],
    },
    {
      name: 'android old patch', input: { device: { ...windows, platform: 'android', os_version: '15', android: { security_patch: old, screen_lock: true } } }, key: 'patch',
      expected: () => ['hw', 'patch', 'warn', t('m.patchOldShort', { n: '6' }), `15 · ${old}`],
    },
    {
      name: 'android patch printed once', input: { device: { ...windows, platform: 'android', os_version: `16 · ${recent}`, android: { security_patch: recent, screen_lock: true } } }, key: 'patch',
      expected: () => ['hw', 'patch', 'ok', t('st.pass'), `16 · ${recent}`],
    },
    {
      name: 'android patch unreadable', input: { device: { ...windows, platform: 'android', android: { security_patch: '', screen_lock: true } } }, key: 'patch',
      expected: () => ['notChecked', 'patch', 'na', t('st.notChecked')],
    },
    {
      name: 'android screen lock the cable never gives', input: { device: { ...windows, platform: 'android', android: { security_patch: recent, screen_lock: null } } }, key: 'screen_lock',
      expected: () => ['notChecked', 'screen_lock', 'na', t('st.notChecked'), t('m.lockNoCable')],
    },
    {
      name: 'a phone battery measured by the maker',
      input: { device: { ...windows, platform: 'android', battery: { ...battery, os_reported_pct: null, cycles: null }, android: { security_patch: recent, screen_lock: null, battery_health_est: false } } },
      key: 'battery', expected: () => ['hw', 'battery', 'ok', t('bat.good'), t('m.healthMaker', { n: '86.4' })],
    },
    {
      name: 'a phone storage as its page read it', input: { device: { ...windows, platform: 'ios', disks: [{ name: 'internal', mount: '/', total_gb: 256, avail_gb: 64, kind: 'ssd' }] } }, key: 'storage',
      expected: () => ['hw', 'storage', 'info', t('m.storageSub', { free: '64', total: '256' })],
    },
    { name: 'a phone storage not read', input: { device: { ...windows, platform: 'ios' } }, key: 'storage', expected: () => ['notChecked', 'storage', 'na', t('st.notChecked')] },
    { name: 'an iPhone has no disk line', input: { device: { ...windows, platform: 'ios' } }, key: 'disk', expected: () => undefined },
    {
      name: 'android has no disk line', input: { device: { ...windows, platform: 'android', android: { security_patch: recent, screen_lock: true } } }, key: 'disk',
      expected: () => undefined,
    },
  ])('$name', ({ input, key, expected }) => {
    expect(line(report(input), key)).toEqual(expected());
  });

  it('keeps the order of checks and of answers', () => {
    const groups = resultGroups(report({
      checks: [check('bitlocker', 'on'), check('defender', 'on'), check('mdm', 'not_detected')],
      manual: { keyboard: 'pass', display: 'fail' },
    }));
    expect(groups.lock.map((i) => i.key)).toEqual(['bitlocker', 'mdm']);
    expect(groups.hw.map((i) => i.key)).toEqual(['battery', 'disk', 'driver', 'keyboard', 'display']);
    expect(groups.notChecked.map((i) => i.key)).toEqual(['crashes', 'win']);
  });
});
