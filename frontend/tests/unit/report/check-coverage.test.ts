import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { CrashSummary, DeviceInfo, HardwareDetails, SecurityCheck, WinExtra } from '../../../src/bridge/records';
import { setLang } from '../../../src/i18n/translate';
import { checkCoverage, reportCoverage } from '../../../src/report/check-coverage';
import type { Report } from '../../../src/report/report';
import { gradeMark, summaryLine } from '../../../src/score/summary-line';

beforeEach(() => setLang('en'));
afterEach(() => setLang('vi'));

const check = (id: string, status: string): SecurityCheck => ({ id, status, detail: '', source: 'auto' });
const device: DeviceInfo = {
  platform: 'windows', model: 'Acme', serial_masked: null, os_name: 'Windows', os_version: '11', cpu: '', cores: 4, ram_gb: 8, disks: [],
  battery: { health_pct: 90, cycles: 10, design_wh: 50, full_wh: 45, charge_pct: 80, os_reported_pct: null, grade: 'good' },
};
const details: HardwareDetails = {
  sections: [{ id: 'system', rows: [{ key: 'd.model', value: 'Acme' }] }], disk_health: 'ok', disk_health_detail: 'Healthy',
  driver_issues: [], has_camera: true, has_mic: true, has_speaker: true,
};
const crashes = (ok: boolean) => ({ days: 90, ok, since_ms: null, system: 0, power: 0, hw: 0, app: 0, recent: [], top_apps: [] }) as CrashSummary;
const all = {
  device, details, win: {} as WinExtra, crashes: crashes(true),
  checks: [check('entra_ad', 'not_detected'), check('mdm', 'not_detected'), check('bitlocker', 'unknown'), check('defender', 'on'), check('firewall', 'off')],
};
// What this Linux machine answers where the system programs are missing.
const linux = {
  device: { ...device, battery: null },
  details: { ...details, sections: [], disk_health: 'unknown' as const, disk_health_detail: '' },
  checks: ['entra_ad', 'mdm', 'bitlocker', 'defender', 'firewall'].map((id) => check(id, 'unknown')),
  win: null,
  crashes: crashes(false),
};

describe('checkCoverage', () => {
  it.each([
    { name: 'every source answered', facts: all, missing: [] },
    { name: 'nothing could be read', facts: linux, missing: ['disk', 'battery', 'locks', 'crashes', 'drivers', 'security', 'win'] },
    { name: 'a failed inventory', facts: { ...all, details: { ...details, sections: [], disk_health: '' as const } }, missing: ['disk', 'drivers'] },
    { name: 'a read disk in an inventory without rows', facts: { ...all, details: { ...details, sections: [] } }, missing: ['drivers'] },
    { name: 'management needing admin rights', facts: { ...all, checks: [check('mdm', 'needs_admin'), check('entra_ad', 'not_detected'), check('defender', 'on')] }, missing: ['locks'] },
    { name: 'an empty check list', facts: { ...all, checks: [] }, missing: ['locks', 'security'] },
    { name: 'a status word of no meaning', facts: { ...all, checks: [check('mdm', 'sideways'), check('firewall', 'on')] }, missing: ['locks'] },
    { name: 'a crash log never asked', facts: { ...all, crashes: undefined }, missing: ['crashes'] },
    { name: 'a Mac, which has no drivers line or Windows extras', facts: { ...all, device: { ...device, platform: 'macos' as const }, win: null, details: { ...details, sections: [] } }, missing: [] },
    { name: 'a phone', facts: { ...linux, device: { ...device, platform: 'android' as const, battery: null } }, missing: [] },
  ])('$name', ({ facts, missing }) => {
    const coverage = checkCoverage(facts);
    expect(coverage.missing).toEqual(missing);
    expect([...coverage.made, ...coverage.missing].sort()).toEqual(
      facts.device.platform === 'android' ? [] : facts.device.platform === 'macos' ? ['battery', 'crashes', 'disk', 'locks', 'security'] : ['battery', 'crashes', 'disk', 'drivers', 'locks', 'security', 'win'],
    );
  });

  it('takes the stored list, and derives it for a report stored without one or with one unreadable', () => {
    expect(reportCoverage({ ...linux, coverage: { made: ['disk'], missing: ['win'] } })).toEqual({ made: ['disk'], missing: ['win'] });
    expect(reportCoverage(linux).missing).toHaveLength(7);
    expect(reportCoverage({ ...all, coverage: { made: 'all', missing: [] } }).missing).toEqual([]);
    expect(reportCoverage({ ...linux, coverage: { made: [], missing: ['nonsense'] } }).missing).toHaveLength(7);
  });
});

describe('the headline and the grade of an incomplete check', () => {
  type Scored = Partial<Report> & Pick<Report, 'score' | 'deductions'>;
  const scored = (facts: Partial<Report>, deductions: Report['deductions'] = [], score = 100): Scored => ({ ...facts, score, deductions });

  it.each([
    { name: 'all made, nothing found', report: scored(all), headline: 'Device is in good shape, nothing to flag', mark: '' },
    {
      name: 'nothing read, nothing found', report: scored(linux), mark: ' (incomplete)',
      headline: "Check incomplete, couldn't check: disk health, battery, locks and management, crash log, drivers, security checks, Windows extras",
    },
    { name: 'the crash log missing', report: scored({ ...all, crashes: null }), headline: "Check incomplete, couldn't check: crash log", mark: ' (incomplete)' },
    {
      name: 'the crash log missing and a worn battery', report: scored({ ...all, crashes: null }, [{ key: 'iss.batWorn', points: 12 }], 88),
      headline: "Check incomplete, couldn't check: crash log; found: battery is worn", mark: ' (incomplete)',
    },
    { name: 'an older report with no facts to go by', report: { score: 100, deductions: [] } as Scored, headline: expect.stringMatching(/^Check incomplete/), mark: ' (incomplete)' },
  ])('$name', ({ report, headline, mark }) => {
    expect(summaryLine(report)).toEqual(headline);
    expect(gradeMark(report)).toBe(mark);
  });

  it('never says "nothing to flag" in either language while a check was not made', () => {
    for (const lang of ['en', 'vi'] as const) {
      setLang(lang);
      const clean = summaryLine(scored(all));
      for (const missing of ['disk', 'battery', 'locks', 'crashes', 'drivers', 'security', 'win'] as const) {
        const line = summaryLine(scored({ ...linux, coverage: { made: [], missing: [missing] } }));
        expect(line).not.toBe(clean);
        expect(line).not.toMatch(/nothing to flag|không có lỗi cần lưu ý/);
      }
    }
  });
});
