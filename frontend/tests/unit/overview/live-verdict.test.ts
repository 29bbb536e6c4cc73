import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { CrashSummary, DeviceInfo, HardwareDetails, SecurityCheck, WinExtra } from '../../../src/bridge/records';
import { setLang } from '../../../src/i18n/translate';
import { liveVerdict, verdictWords } from '../../../src/pages/overview/live-verdict';

beforeEach(() => setLang('en'));
afterEach(() => setLang('vi'));

const check = (id: string, status: string): SecurityCheck => ({ id, status, detail: '', source: 'auto' });
const device: DeviceInfo = {
  platform: 'windows', model: 'M', serial_masked: null, os_name: '', os_version: '', cpu: '', cores: 4, ram_gb: 8, disks: [],
  battery: { health_pct: 90, cycles: 10, design_wh: 50, full_wh: 45, charge_pct: 80, os_reported_pct: null, grade: 'good' },
};
const details: HardwareDetails = {
  sections: [{ id: 'system', rows: [{ key: 'd.model', value: 'M' }] }], disk_health: 'ok', disk_health_detail: '', driver_issues: [],
  has_camera: true, has_mic: true, has_speaker: true,
};
const crashes = { days: 90, ok: true, since_ms: null, system: 0, power: 0, hw: 0, app: 0, recent: [], top_apps: [] } as CrashSummary;
const win = { ram: [{ slot: 'A', capacity_gb: 8, speed: null, configured: null, maker: 'Samsung', part: null }], install_date: '2024-03-01T10:00:00' } as WinExtra;
const read = { device, details, checks: [check('mdm', 'not_detected'), check('defender', 'on')], win, crashes };
// A desktop without battery, whose other sources gave nothing; its crash log was read in part.
const unread = {
  device: { ...device, battery: null }, details: { ...details, sections: [], disk_health: 'unknown' as const }, checks: [], win: null,
  crashes: { ...crashes, hw: null },
};

describe('the overview verdict', () => {
  it.each([
    { name: 'no check yet, clean live data', input: { ...read, checked: false }, headline: 'No check made yet', neutral: true },
    { name: 'no check yet, nothing readable', input: { ...unread, checked: false }, headline: 'No check made yet', neutral: true },
    { name: 'no check yet, driver errors found', input: { ...read, details: { ...details, driver_issues: ['x', 'y'] }, checked: false }, headline: 'No check made yet', neutral: false },
    { name: 'checked, every source read', input: { ...read, checked: true }, headline: 'Device is in good shape', neutral: false },
    {
      name: 'checked, sources unread', input: { ...unread, checked: true }, neutral: true,
      headline: "Check incomplete, couldn't check: disk health, locks and management, crash log (in part), drivers, security checks, Windows extras",
    },
    { name: 'checked, a failing disk', input: { ...read, details: { ...details, disk_health: 'fail' as const }, checked: true }, headline: 'Needs a closer look', neutral: false },
  ])('$name: "$headline"', ({ input, headline, neutral }) => {
    const words = verdictWords(liveVerdict(input));
    expect(words.headline).toBe(headline);
    expect(words.neutral).toBe(neutral);
    if (!input.checked || neutral) expect(words.note ?? '').not.toContain('Nothing to flag');
  });
});
