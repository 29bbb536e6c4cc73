import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { CrashSummary, SecurityCheck } from '../../../src/bridge/records';
import { setLang, translate } from '../../../src/i18n/translate';
import { liveVerdict, verdictWords } from '../../../src/pages/overview/live-verdict';
import { itemRead, type AutoItem, type FlowReadings } from '../../../src/pages/check/flow-readings';
import { androidReport, iosReport } from '../../../src/pages/phones/phone-report';
import { checkCoverage, lineCheck } from '../../../src/report/check-coverage';
import type { AutoCheck, Report } from '../../../src/report/report';
import { resultGroups } from '../../../src/report/result-groups';
import { gradeMark, summaryLine } from '../../../src/score/summary-line';
import { renderReport } from '../../../src/share/render-report';
import { fixtureReport } from '../../support/fixture-report';
import { iphone, pixel, quest } from '../../support/phone-devices';

beforeEach(() => setLang('en'));
afterEach(() => setLang('vi'));

const NOW = Date.parse('2026-01-10T00:00:00Z');
const check = (id: string, status: string): SecurityCheck => ({ id, status, detail: '', source: 'auto' });

// The Windows fixture machine, every source read, nothing found.
const laptop = (): Report => fixtureReport({ deductions: [], score: 100, grade: 'A', alerts: [] });
const desktop = (): Report => {
  const r = laptop();
  return { ...r, device: { ...r.device, battery: null } };
};
const phone = () => androidReport(pixel({ security_patch: '2025-12-05' }), NOW);
const headset = () => androidReport(quest({ security_patch: '2025-12-05', battery: { ...pixel().battery!, health_pct: 91 } }), NOW);
const apple = () => iosReport(iphone(), NOW);

type Change = (r: Report) => Report;
const crashes = (over: Partial<CrashSummary>): Change => (r) => ({ ...r, crashes: { ...r.crashes!, ...over } });
const details = (over: Partial<Report['details']>): Change => (r) => ({ ...r, details: { ...r.details, ...over } });
const device = (over: Partial<Report['device']>): Change => (r) => ({ ...r, device: { ...r.device, ...over } });
const android = (over: Partial<NonNullable<Report['device']['android']>>): Change => (r) => device({ android: { ...r.device.android!, ...over } })(r);

// Each fact removed in turn names exactly the check it feeds.
const CASES: { name: string; report: () => Report; change?: Change; missing: AutoCheck[]; partly?: AutoCheck[] }[] = [
  { name: 'a fully read laptop', report: laptop, missing: [] },
  { name: 'a desktop without battery', report: desktop, missing: [] },
  { name: 'a phone', report: phone, missing: [] },
  { name: 'a headset', report: headset, missing: [] },
  { name: 'an iPhone', report: apple, missing: [] },
  { name: 'a computer whose summary failed', report: desktop, change: device({ platform: '' as never, os_name: '' }), missing: ['battery'] },
  { name: 'disk health unknown', report: laptop, change: details({ disk_health: 'unknown' }), missing: ['disk'] },
  { name: 'management needing admin rights', report: laptop, change: (r) => ({ ...r, checks: r.checks.map((c) => (c.id === 'mdm' ? check('mdm', 'needs_admin') : c)) }), missing: ['locks'] },
  { name: 'no security checks at all', report: laptop, change: (r) => ({ ...r, checks: [] }), missing: ['locks', 'security'] },
  { name: 'defender unread', report: laptop, change: (r) => ({ ...r, checks: r.checks.map((c) => (c.id === 'defender' ? check('defender', 'unknown') : c)) }), missing: ['security'] },
  { name: 'a crash log that failed', report: laptop, change: crashes({ ok: false }), missing: ['crashes'] },
  { name: 'no crash log', report: laptop, change: (r) => ({ ...r, crashes: null }), missing: ['crashes'] },
  { name: 'a failed power-loss query', report: laptop, change: crashes({ power: null }), missing: ['crashes'], partly: ['crashes'] },
  { name: 'a failed hardware-error query', report: laptop, change: crashes({ hw: null }), missing: ['crashes'], partly: ['crashes'] },
  { name: 'a failed device query', report: laptop, change: details({ driver_issues: null }), missing: ['drivers'] },
  { name: 'no driver list at all', report: laptop, change: (r) => { const d = { ...r.details }; delete d.driver_issues; return { ...r, details: d }; }, missing: ['drivers'] },
  { name: 'an inventory that never ran', report: laptop, change: details({ sections: [], disk_health: '' }), missing: ['disk', 'drivers'] },
  { name: 'no Windows extras', report: laptop, change: (r) => ({ ...r, win: null }), missing: ['win'] },
  { name: 'empty Windows extras', report: laptop, change: (r) => ({ ...r, win: {} as Report['win'] }), missing: ['win'] },
  { name: 'Windows extras without an install date', report: laptop, change: (r) => ({ ...r, win: { ...r.win!, install_date: null } }), missing: ['win'], partly: ['win'] },
  { name: 'a phone whose battery health failed', report: phone, change: device({ battery: null }), missing: ['battery'] },
  { name: 'a phone whose patch is unreadable', report: phone, change: android({ security_patch: '' }), missing: ['patch'] },
  { name: 'a phone whose storage failed', report: phone, change: device({ disks: [] }), missing: ['storage'] },
  { name: 'a headset whose battery health failed', report: headset, change: device({ battery: null }), missing: ['battery'] },
  { name: 'an iPhone whose storage failed', report: apple, change: device({ disks: [] }), missing: ['storage'] },
];

const built = (c: (typeof CASES)[number]) => (c.change ?? ((r: Report) => r))(c.report());

describe('the coverage', () => {
  it.each(CASES)('$name', (c) => {
    const coverage = checkCoverage(built(c));
    expect(coverage.missing).toEqual(c.missing);
    expect(coverage.partly).toEqual(c.partly ?? []);
  });

  it('lists the screen lock the cable never gives under "Not checked", and still calls the phone fully read', () => {
    const report = phone();
    expect(resultGroups(report).notChecked.map((l) => l.key)).toEqual(['screen_lock']);
    expect(summaryLine(report)).toBe('Device is in good shape, nothing to flag');
  });
});

/** The checks each surface calls unread; the surfaces that name none of them say whether any is. */
const unreadInGroups = (r: Report) => new Set(resultGroups(r).notChecked.map((l) => lineCheck(l.key)).filter((c) => c !== null));

const STEP_CHECKS: Partial<Record<AutoItem, AutoCheck>> = { battery: 'battery', disk: 'disk', lock: 'locks', driver: 'drivers', crash: 'crashes' };
const readings = (r: Report): FlowReadings => ({ details: r.details, checks: r.checks, crashes: r.crashes, win: r.win, deep: r.deep ?? null, manual: r.manual });

describe('every surface agrees with the coverage', () => {
  it.each(CASES)('$name', (c) => {
    const report = built(c);
    const { missing } = checkCoverage(report);
    const incomplete = missing.length > 0;
    expect(summaryLine(report).startsWith('Check incomplete')).toBe(incomplete);
    expect(gradeMark(report) !== '').toBe(incomplete);
    expect([...unreadInGroups(report)].sort()).toEqual([...missing].sort());
    const rendered = renderReport(report);
    expect(rendered.title).toBe(summaryLine(report));
    const sent = rendered.groups.find((g) => g.title === translate('grp.notChecked'))?.items.map((i) => i.name) ?? [];
    expect(sent).toEqual(resultGroups(report).notChecked.map((l) => l.name));
    if (report.device.platform !== 'windows') return;
    for (const [item, checkId] of Object.entries(STEP_CHECKS)) {
      expect(itemRead(item as AutoItem, readings(report), report.device), item).toBe(!missing.includes(checkId));
    }
    const verdict = liveVerdict({ ...report, crashes: report.crashes ?? null, checked: true }, NOW);
    expect(verdict.coverage.missing).toEqual(missing);
    expect(verdictWords(verdict).headline.startsWith('Check incomplete')).toBe(incomplete);
  });

  it('never says "nothing to flag" in either language while a check was not made', () => {
    for (const lang of ['en', 'vi'] as const) {
      setLang(lang);
      for (const c of CASES.filter((x) => x.missing.length > 0)) expect(summaryLine(built(c))).not.toMatch(/nothing to flag|không có lỗi cần lưu ý/);
    }
  });
});

describe('the headline of an incomplete check', () => {
  it.each([
    { name: 'the crash log missing', report: () => ({ ...laptop(), crashes: null }), headline: "Check incomplete, couldn't check: crash log" },
    { name: 'the crash log read in part', report: () => crashes({ power: null })(laptop()), headline: "Check incomplete, couldn't check: crash log (in part)" },
    {
      name: 'a missing crash log and a worn battery', report: () => ({ ...laptop(), crashes: null, score: 88, deductions: [{ key: 'iss.batWorn', points: 12 }] }),
      headline: "Check incomplete, couldn't check: crash log; found: battery is worn",
    },
    { name: 'an older report with no facts to go by', report: () => ({ score: 100, deductions: [] }) as unknown as Report, headline: expect.stringMatching(/^Check incomplete/) },
  ])('$name', ({ report, headline }) => {
    expect(summaryLine(report())).toEqual(headline);
  });

  it('says it without repeating itself in Vietnamese', () => {
    setLang('vi');
    expect(summaryLine({ ...laptop(), crashes: null })).toBe('Kiểm tra chưa đủ, không đọc được: nhật ký lỗi hệ thống');
  });
});
