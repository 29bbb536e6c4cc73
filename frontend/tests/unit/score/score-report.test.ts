import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { setLang } from '../../../src/i18n/translate';
import { phoneBatteryGrade } from '../../../src/score/battery-grade';
import { gradeOf, scoreReport } from '../../../src/score/score-report';
import { summaryLine } from '../../../src/score/summary-line';
import type { BatteryGrade, DeviceBattery, DeviceInfo, HardwareDetails, SecurityCheck, WinExtra } from '../../../src/bridge/records';
import type { UnscoredReport } from '../../../src/report/report';

const NOW = Date.parse('2026-06-15T12:00:00Z');
const DAY = 86_400_000;
const MONTH = 2_630_016_000;

const device: DeviceInfo = {
  platform: 'windows', model: 'Acme Book', serial_masked: null, os_name: 'Windows 11', os_version: '23H2',
  cpu: 'Core i5', cores: 8, ram_gb: 16, disks: [], battery: null,
};
const details: HardwareDetails = {
  sections: [], disk_health: 'ok', disk_health_detail: '', driver_issues: [],
  has_camera: true, has_mic: true, has_speaker: true,
};
const win = (over: Partial<WinExtra>): WinExtra => ({ ram: [], install_date: null, ...over }) as WinExtra;
const check = (id: string, status: string): SecurityCheck => ({ id, status, detail: '', source: 'auto' });
const battery = (grade: BatteryGrade): DeviceBattery => ({
  health_pct: 75, cycles: 300, design_wh: 50, full_wh: 37, charge_pct: 80, os_reported_pct: null, grade,
});
const patchDate = (months: number) => new Date(NOW - months * MONTH - 2 * DAY).toISOString().slice(0, 10);
const android = (months: number | string, screen_lock = true): DeviceInfo =>
  ({ ...device, platform: 'android', android: { security_patch: typeof months === 'number' ? patchDate(months) : months, screen_lock } });
const pad = (n: number) => String(n).padStart(2, '0');
function localText(ms: number): string {
  const d = new Date(ms);
  return `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}T${pad(d.getHours())}:${pad(d.getMinutes())}:${pad(d.getSeconds())}`;
}
const crashes = (system: number, hw: number | null, power: number | null, ok = true) =>
  ({ days: 90, ok, since_ms: null, system, hw, power, app: 0, recent: [], top_apps: [] });
const stick = (maker: string | null) => ({ slot: 'A', capacity_gb: 8, speed: null, configured: null, maker, part: null });

function report(over: Partial<UnscoredReport>): UnscoredReport {
  return { id: '', createdAt: '', purpose: 'deep', device, details, checks: [], manual: {}, win: null, crashes: null, ...over };
}

interface Case {
  name: string;
  input: Partial<UnscoredReport>;
  score: number;
  deductions: [string, number, Record<string, string>?][];
  alerts?: string[];
}

const cases: Case[] = [
  { name: 'nothing to flag', input: {}, score: 100, deductions: [] },
  { name: 'worn battery', input: { device: { ...device, battery: battery('worn') } }, score: 88, deductions: [['iss.batWorn', 12]] },
  { name: 'battery to replace', input: { device: { ...device, battery: battery('replace') } }, score: 75, deductions: [['iss.batReplace', 25]] },
  {
    name: 'failing disk outranks a worn battery',
    input: { device: { ...device, battery: battery('worn') }, details: { ...details, disk_health: 'fail' } },
    score: 48, deductions: [['iss.diskFail', 40], ['iss.batWorn', 12]],
  },
  { name: 'disk warning', input: { details: { ...details, disk_health: 'warn' } }, score: 80, deductions: [['iss.diskWarn', 20]] },
  { name: 'one driver issue', input: { details: { ...details, driver_issues: ['a'] } }, score: 93, deductions: [['iss.driver', 7]] },
  { name: 'five driver issues cap at 14', input: { details: { ...details, driver_issues: ['a', 'b', 'c', 'd', 'e'] } }, score: 86, deductions: [['iss.driver', 14]] },
  { name: 'mdm bypass when buying', input: { purpose: 'buy', checks: [check('mdm', 'warn')] }, score: 65, deductions: [['iss.mdmBypass', 35]], alerts: ['res.mdmBypass'] },
  { name: 'mdm bypass when selling', input: { purpose: 'sell', checks: [check('mdm', 'warn')] }, score: 80, deductions: [['iss.mdmBypass', 20]], alerts: ['res.mdmBypass'] },
  { name: 'mdm bypass for an unknown purpose', input: { purpose: 'quick', checks: [check('mdm', 'warn')] }, score: 80, deductions: [['iss.mdmBypass', 20]], alerts: ['res.mdmBypass'] },
  { name: 'entra join counts as managed', input: { checks: [check('entra_ad', 'detected')] }, score: 85, deductions: [['iss.mdm', 15]] },
  { name: 'mdm detected', input: { checks: [check('mdm', 'detected')] }, score: 85, deductions: [['iss.mdm', 15]] },
  { name: 'first entry of an id decides', input: { checks: [check('mdm', 'not_detected'), check('mdm', 'detected')] }, score: 100, deductions: [] },
  { name: 'sip off alone', input: { checks: [check('sip', 'off')] }, score: 85, deductions: [['iss.sipOff', 15]] },
  {
    name: 'sip off while managed is tampering',
    input: { checks: [check('sip', 'off'), check('entra_ad', 'detected')] },
    score: 70, deductions: [['iss.mdm', 15], ['iss.sipOff', 15]], alerts: ['res.tamper'],
  },
  { name: 'activation lock when buying', input: { purpose: 'buy', checks: [check('activation_lock', 'detected')] }, score: 70, deductions: [['iss.alOn', 30]], alerts: ['res.alBuy'] },
  { name: 'activation lock otherwise is free', input: { purpose: 'sell', checks: [check('activation_lock', 'detected')] }, score: 100, deductions: [] },
  { name: 'mixed ram makers when buying', input: { purpose: 'buy', win: win({ ram: [stick('Samsung'), stick('Kingston')] }) }, score: 100, deductions: [], alerts: ['res.ramMixed'] },
  { name: 'makers differing in case only', input: { purpose: 'buy', win: win({ ram: [stick('Samsung'), stick('SAMSUNG')] }) }, score: 100, deductions: [] },
  { name: 'a stick without maker is not counted', input: { purpose: 'buy', win: win({ ram: [stick('Samsung'), stick(null), stick('')] }) }, score: 100, deductions: [] },
  { name: 'mixed ram when not buying', input: { purpose: 'deep', win: win({ ram: [stick('Samsung'), stick('Kingston')] }) }, score: 100, deductions: [] },
  { name: 'fresh install when buying', input: { purpose: 'buy', win: win({ install_date: localText(NOW - 2 * DAY) }) }, score: 100, deductions: [], alerts: ['res.freshInstall'] },
  { name: 'install older than three days', input: { purpose: 'buy', win: win({ install_date: localText(NOW - 3 * DAY - 60_000) }) }, score: 100, deductions: [] },
  { name: 'unparsable install date', input: { purpose: 'buy', win: win({ install_date: 'gestern' }) }, score: 100, deductions: [] },
  { name: 'install date in the future', input: { purpose: 'buy', win: win({ install_date: localText(NOW + DAY) }) }, score: 100, deductions: [] },
  { name: 'fresh install when selling', input: { purpose: 'sell', win: win({ install_date: localText(NOW - DAY) }) }, score: 100, deductions: [] },
  { name: 'some crashes and power losses', input: { crashes: crashes(4, 0, 5) }, score: 92, deductions: [['iss.crashSome', 8, { n: '4' }]], alerts: ['res.powerLoss'] },
  { name: 'many crashes and hardware errors', input: { crashes: crashes(5, 2, null) }, score: 85, deductions: [['iss.crashMany', 15, { n: '5' }]], alerts: ['res.hwErrors'] },
  { name: 'one crash costs nothing', input: { crashes: crashes(1, null, 4) }, score: 100, deductions: [] },
  { name: 'a failed crash scan takes part in nothing', input: { crashes: crashes(9, 3, 9, false) }, score: 100, deductions: [] },
  { name: 'patch six months old', input: { device: android(6) }, score: 90, deductions: [['iss.patchOld', 10, { n: '6' }]] },
  { name: 'patch five months old', input: { device: android(5) }, score: 95, deductions: [['iss.patchOld', 5, { n: '5' }]] },
  { name: 'patch two months old', input: { device: android(2) }, score: 100, deductions: [] },
  { name: 'patch date unparsable', input: { device: android('soon') } , score: 100, deductions: [] },
  { name: 'patch date in the future', input: { device: android('2030-01-01') }, score: 100, deductions: [] },
  { name: 'no screen lock', input: { device: android(0, false) }, score: 95, deductions: [['iss.noLock', 5]] },
  { name: 'no screen lock when buying', input: { purpose: 'buy', device: android(0, false) }, score: 100, deductions: [] },
  {
    name: 'failed tests in answer order',
    input: { manual: { display: 'fail', keyboard: 'pass', parts: 'fail', mic: 'skip' } },
    score: 70, deductions: [['iss.fail', 15, { part: 'Display' }], ['iss.partsUnknown', 15]],
  },
  {
    name: 'equal points keep rule order',
    input: {
      device: { ...device, battery: battery('replace') },
      checks: [check('sip', 'off'), check('mdm', 'detected')],
      crashes: crashes(7, 0, 0),
      manual: { camera: 'fail' },
    },
    score: 15,
    deductions: [['iss.batReplace', 25], ['iss.mdm', 15], ['iss.sipOff', 15], ['iss.crashMany', 15, { n: '7' }], ['iss.fail', 15, { part: 'Camera' }]],
    alerts: ['res.tamper'],
  },
  {
    name: 'never below zero',
    input: {
      device: { ...device, battery: battery('replace') },
      details: { ...details, disk_health: 'fail', driver_issues: ['a', 'b'] },
      purpose: 'buy',
      checks: [check('mdm', 'warn'), check('activation_lock', 'detected')],
    },
    score: 0,
    deductions: [['iss.diskFail', 40], ['iss.mdmBypass', 35], ['iss.alOn', 30], ['iss.batReplace', 25], ['iss.driver', 14]],
    alerts: ['res.mdmBypass', 'res.alBuy'],
  },
];

describe('scoreReport', () => {
  beforeEach(() => setLang('en'));
  afterEach(() => setLang('vi'));

  it.each(cases)('$name', ({ input, score, deductions, alerts = [] }) => {
    const result = scoreReport(report(input), NOW);
    expect(result.score).toBe(score);
    expect(result.grade).toBe(gradeOf(score));
    expect(result.deductions).toEqual(deductions.map(([key, points, vars]) => (vars ? { key, vars, points } : { key, points })));
    expect(result.alerts).toEqual(alerts);
  });

  it.each([
    [100, 'A'], [90, 'A'], [89, 'B'], [75, 'B'], [74, 'C'], [60, 'C'], [59, 'D'], [0, 'D'],
  ])('score %i has grade %s', (score, grade) => {
    expect(gradeOf(score)).toBe(grade);
  });

  it.each([[100, 'good'], [80, 'good'], [79.9, 'worn'], [70, 'worn'], [69.9, 'replace'], [0, 'replace']])(
    'phone battery health %s is %s', (health, grade) => expect(phoneBatteryGrade(health)).toBe(grade),
  );

  it('names a failed part in the language of the moment of scoring', () => {
    setLang('vi');
    const [deduction] = scoreReport(report({ manual: { display: 'fail' } }), NOW).deductions;
    setLang('en');
    expect(deduction.vars?.part).not.toBe('Display');
  });
});

describe('summaryLine', () => {
  beforeEach(() => setLang('en'));
  afterEach(() => setLang('vi'));
  // Every automatic check made, so the verdict rests on the score alone.
  const checked = {
    device: { ...device, battery: battery('good') },
    details: { ...details, sections: [{ id: 'system', rows: [{ key: 'd.model', value: 'Acme Book' }] }] },
    checks: [check('entra_ad', 'not_detected'), check('mdm', 'not_detected'), check('defender', 'on'), check('firewall', 'on')],
    win: win({ ram: [stick('Samsung')], install_date: '2024-03-01T10:00:00' }),
    crashes: crashes(0, 0, 0),
  };

  it.each([
    { score: 100, deductions: [], text: 'Device is in good shape, nothing to flag' },
    { score: 80, deductions: [{ key: 'iss.diskWarn', points: 20 }], text: 'Works well, storage shows a warning' },
    { score: 75, deductions: [{ key: 'iss.crashMany', vars: { n: '6' }, points: 25 }], text: 'Works well, Crashed 6 times in 90 days' },
    { score: 48, deductions: [{ key: 'iss.diskFail', points: 40 }, { key: 'iss.batWorn', points: 12 }], text: 'Needs a closer look: storage is failing' },
  ])('score $score gives "$text"', ({ score, deductions, text }) => {
    expect(summaryLine({ score, deductions, ...checked })).toBe(text);
  });
  it('keeps a failed part named in the language it was scored in, for stored reports old and new', () => {
    setLang('vi');
    const scored = scoreReport(report({ manual: { speaker: 'fail' } }), NOW);
    setLang('en');
    expect(summaryLine({ ...scored, ...checked })).toBe('Works well, Loa has issues');
    const lastRound = { key: 'iss.fail', vars: { part: 'Loa', partKey: 't.speaker' }, points: 15 };
    expect(summaryLine({ score: 85, deductions: [lastRound], ...checked })).toBe('Works well, Loa has issues');
    expect(summaryLine({ score: 85, deductions: [{ key: 'iss.fail', vars: { part: 'Loa' }, points: 15 }], ...checked })).toBe(
      'Works well, Loa has issues',
    );
  });
});
