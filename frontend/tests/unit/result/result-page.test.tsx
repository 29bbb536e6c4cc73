import { act } from 'react';
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import type { CrashSummary, DeepInfo, DeviceInfo, HardwareDetails, SecurityCheck, WinExtra } from '../../../src/bridge/records';
import { androidReport as buildAndroid, iosReport } from '../../../src/pages/phones/phone-report';
import type { Report } from '../../../src/report/report';
import { iphone, pixel, quest } from '../../support/phone-devices';
import { loadDictionaries } from '../support/dictionaries';
import { englishRootPerTest } from '../support/english-root';
import { fixtureAnswer, installFixtureBridge, type FixtureBridge } from '../support/fixture-bridge';

type Page = typeof import('../../../src/pages/result/result-page');
let ResultPage: Page['ResultPage'];
let bridge: FixtureBridge;
let setLang: (lang: 'en' | 'vi') => void;
const root = englishRootPerTest();

beforeAll(async () => {
  bridge = installFixtureBridge();
  vi.resetModules();
  ({ ResultPage } = await import('../../../src/pages/result/result-page'));
  // The page's own translator after the module reset.
  await loadDictionaries();
  ({ setLang } = await import('../../../src/i18n/lang'));
});
afterAll(() => {
  setLang('vi');
  delete window.__TARNEL__;
});
beforeEach(() => {
  bridge.invoke.mockClear();
  localStorage.clear();
  setLang('en');
});

const HOUR = 3_600_000;
function windowsReport(over: Partial<Report> = {}): Report {
  return {
    id: 'TN-WIN',
    createdAt: new Date(Date.now() - 60_000).toISOString(),
    purpose: 'buy',
    device: fixtureAnswer<DeviceInfo>('device_info'),
    details: fixtureAnswer<HardwareDetails>('hardware_details'),
    checks: fixtureAnswer<SecurityCheck[]>('security_checks'),
    manual: { display: 'pass' },
    win: fixtureAnswer<WinExtra>('win_extra'),
    crashes: fixtureAnswer<CrashSummary>('system_crashes'),
    score: 93,
    grade: 'A',
    deductions: [{ key: 'iss.driver', points: 7 }],
    alerts: [],
    deep: fixtureAnswer<DeepInfo>('deep_info'),
    bench: fixtureAnswer('run_benchmarks'),
    net: { down_mbps: 120, ping_ms: 12 },
    ...over,
  };
}

const androidReport = (): Report => ({
  ...windowsReport({ deep: undefined, bench: undefined, net: undefined, win: null }),
  id: 'TN-AND',
  device: {
    ...fixtureAnswer<DeviceInfo>('device_info'),
    platform: 'android',
    model: 'Galaxy S21',
    android: { security_patch: '2026-11-01', screen_lock: true },
  },
  manual: {},
});

const q = (css: string) => root.host().querySelector<HTMLElement>(css);
const text = (css: string) => q(css)?.textContent ?? null;
const settle = () => act(() => new Promise((r) => setTimeout(r, 0)));

async function show(report: Report) {
  root.render(<ResultPage key={report.id} report={report} home={vi.fn()} recheck={vi.fn()} ask={vi.fn()} />);
  await settle();
}

describe('ResultPage', () => {
  it('adds this computer’s pending updates to a fresh report and stores it', async () => {
    await show(windowsReport());
    expect(bridge.calls('software_updates')).toBe(1);
    expect(text('[data-panel="software"] [data-row="Operating system"]')).toContain('1 update pending');
    const stored = JSON.parse(localStorage.getItem('tarnel.reports.v1') ?? '[]') as Report[];
    expect(stored[0].software?.apps).toHaveLength(2);
  });

  it.each([
    ['an old report', windowsReport({ createdAt: new Date(Date.now() - 2 * HOUR).toISOString() })],
    ['a phone report', androidReport()],
  ])('never asks for updates for %s', async (_, report) => {
    await show(report);
    expect(bridge.calls('software_updates')).toBe(0);
    expect(q('[data-panel="software"]')).toBeNull();
  });

  it('shows a report without deductions as all good', async () => {
    await show(windowsReport({ deductions: [], score: 100 }));
    expect(text('[data-result-head] h1')).toBe('Device is in good shape, nothing to flag');
    expect(text('[data-score-note]')).toMatch(/^No points deducted · Scale:/);
  });

  it('shows an Android purchase with the account-lock card and no computer panels', async () => {
    await show({ ...androidReport(), purpose: 'buy' });
    expect(text('[data-alert] strong')).toBe('Google account lock (FRP)');
    for (const panel of ['conn', 'insights', 'software', 'perf', 'windows']) expect(q(`[data-panel="${panel}"]`)).toBeNull();
  });

  it.each([
    { name: 'a phone with no account signed in', report: () => buildAndroid(pixel()), cards: ['Google account lock (FRP)|Before paying, have the seller remove every Google / Samsung account in Settings › Accounts, or a factory reset locks the phone.'] },
    { name: 'a phone with an account signed in: the lock warned of once', report: () => buildAndroid(pixel({ google_accounts: 1 })), cards: ["|A Google / Samsung account is still signed in: a factory reset will lock the phone (FRP) unless it's signed out first."] },
    { name: "a headset: Meta's account", report: () => buildAndroid(quest()), cards: [expect.stringMatching(/^Meta account lock\|.*Meta account/)] },
  ])('warns of the account lock of $name', async ({ report, cards }) => {
    await show(report());
    const shown = [...root.host().querySelectorAll<HTMLElement>('[data-alert]')].map((a) => `${a.querySelector('strong')?.textContent ?? ''}|${a.querySelector('span:last-child')?.textContent}`);
    expect(shown).toEqual(cards);
  });

  it('shows the network row of a failed speed test', async () => {
    await show(windowsReport({ net: null }));
    expect(text('[data-panel="perf"] [data-line="net"]')).toBe("InternetCouldn't measure");
  });

  it.each([
    [84, 'warn', 'Only 84%'],
    [85, 'ok', 'Kept 85%'],
  ])('reads a sustained %i%% as %s', async (pct, tone, words) => {
    const bench = { ...fixtureAnswer<Report['bench']>('run_benchmarks')!, cpu_sustain_pct: pct };
    await show(windowsReport({ bench }));
    expect(q('[data-line="cpu"]')?.dataset.tone).toBe(tone);
    expect(text('[data-line="cpu"]')).toContain(words);
  });

  it('highlights sticks of two makers in the Windows block', async () => {
    const win = fixtureAnswer<WinExtra>('win_extra');
    win.ram[1] = { ...win.ram[1], maker: 'Micron' };
    await show(windowsReport({ win }));
    const row = q('[data-panel="windows"] [data-row="RAM"]');
    expect(row?.dataset.tone).toBe('warn');
    expect(row?.textContent).toBe('RAM8 GB Samsung 4800 + 8 GB Micron 4800 · Mixed brand / speed');
  });

  it('leaves out the headings of empty groups', async () => {
    // A fully read iPhone: no lock line, nothing unread.
    await show(iosReport(iphone()));
    expect([...root.host().querySelectorAll<HTMLElement>('[data-group]')].map((g) => g.dataset.group)).toEqual(['hw']);
  });

  it('offers the send box for a request code, and shows it sent once sent', async () => {
    await show(windowsReport({ reqCode: 'ABC234' }));
    expect(text('[data-send-box="open"] strong')).toBe('Send report to buyer · code ABC234');
    await show(windowsReport({ id: 'TN-SENT', reqCode: 'ABC234', reqSentUrl: 'https://r.tarnel.app/q/ABC234' }));
    expect(text('[data-send-box="sent"]')).toContain('The buyer will see the report in request ABC234.');
  });
});
