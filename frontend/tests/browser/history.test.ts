import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { checkedPagesPerFile } from './harness';
import { mockBridge, windowsAnswers } from './mock-bridge';

const h = checkedPagesPerFile();
const fixtures = windowsAnswers();
const DAY_MS = 86_400_000;
const T0 = Date.UTC(2026, 5, 1, 9, 0);

function report(id: string, day: number, score: number, health: number | null) {
  const device = fixtures.device_info as { battery: Record<string, unknown> };
  return {
    id,
    createdAt: new Date(T0 + day * DAY_MS).toISOString(),
    purpose: 'full',
    device: { ...device, battery: health == null ? null : { ...device.battery, health_pct: health, cycles: 300 + day } },
    details: fixtures.hardware_details,
    checks: fixtures.security_checks,
    manual: {},
    win: null,
    score,
    grade: score >= 80 ? 'B' : 'C',
    deductions: [],
    alerts: [],
  };
}

async function openHistory(reports: unknown[]): Promise<Page> {
  const page = await h.newPage({ locale: 'en-US', timezoneId: 'UTC' });
  await mockBridge(page);
  await page.addInitScript((list) => localStorage.setItem('tarnel.reports.v1', JSON.stringify(list)), reports);
  await page.goto(h.url() + '/');
  await page.locator('[data-nav="reports"]').click();
  await page.locator('#part-history [data-page="history"]').waitFor();
  return page;
}

const card = (page: Page, name: string) => page.locator(`[data-card="${name}"]`);
const linePoints = (page: Page, name: string) =>
  card(page, name)
    .locator('canvas.line-chart')
    .evaluateAll((charts) => charts.flatMap((c) => (c as HTMLElement).dataset.points!.split(' ').filter(Boolean).map(Number)));

describe('history page', () => {
  it('orders the reports by creation time, not by the order of the store', async () => {
    // A was made first but saved again last (a share link, say), so the store holds it at its head.
    const page = await openHistory([report('A', 0, 70, 95), report('C', 100, 85, 90), report('P', 60, 60, null), report('B', 40, 75, 93)]);
    expect(await page.locator('#part-history').innerText()).toContain('4 checks · stored on this device');
    expect(await card(page, 'health').locator('[data-big]').innerText()).toBe('90%');
    expect(await card(page, 'score').locator('[data-big]').innerText()).toBe('85/100');
    expect(await linePoints(page, 'health')).toEqual([3]);
    expect(await linePoints(page, 'score')).toEqual([4]);
    expect(await card(page, 'health').innerText()).toContain('06/01/2026, 09:00 AM → 09/09/2026, 09:00 AM');
    // 95 to 90 over 100 days: 80 % in (90 - 80) / 0.05 / 30 = 6.67 months.
    expect(await card(page, 'forecast').innerText()).toContain('At the current rate, the battery reaches 80% in about 7 months.');
    const latest = await card(page, 'latest').innerText();
    expect(latest).toContain('09/09/2026, 09:00 AM');
    expect(latest).toContain('90% · 400 cycles');
    expect(latest).toContain('B · 85/100');
    expect(await page.locator('#part-history').innerText()).not.toContain('Check monthly');
  });

  it("keeps each device's history apart: an iPhone's battery never shows as this computer's", async () => {
    const phone = { ...report('P', 120, 100, 85.4), device: { platform: 'ios', model: 'iPhone 14 Pro', serial_masked: 'F2LX••••DEF', os_name: 'iOS',
      os_version: 'iOS 17.5.1', cpu: '', cores: 0, ram_gb: 0, disks: [], battery: { health_pct: 85.4, cycles: 412, grade: 'good' } } };
    const page = await openHistory([phone, report('C', 100, 85, 90.5), report('A', 0, 70, 95)]);
    const history = page.locator('#part-history');
    await history.getByRole('radio', { name: /ThinkPad/ }).waitFor();
    expect(await history.getByRole('radio', { name: /ThinkPad/ }).getAttribute('aria-checked')).toBe('true');
    expect(await history.innerText()).toContain('2 checks · stored on this device');
    expect(await card(page, 'health').locator('[data-big]').innerText()).toBe('91%');
    expect(await card(page, 'latest').innerText()).toContain('90.5% · 400 cycles');
    expect(await history.innerText()).not.toContain('85.4');
    expect(await linePoints(page, 'health')).toEqual([2]);

    await history.getByRole('radio', { name: 'iPhone 14 Pro · F2LX••••DEF' }).click();
    await card(page, 'latest').getByText('85.4% · 412 cycles').waitFor();
    expect(await history.innerText()).toContain('1 check · stored on this device');
    expect(await card(page, 'score').locator('[data-big]').innerText()).toBe('100/100');
  });

  it('with one report asks for monthly checks and draws no line', async () => {
    const page = await openHistory([report('A', 0, 70, 95)]);
    expect(await page.locator('#part-history').innerText()).toContain('Check monthly to see how the battery declines.');
    expect(await linePoints(page, 'health')).toEqual([]);
    expect(await card(page, 'forecast').innerText()).toContain('Needs at least 2 checks with a battery.');
  });

  it('without reports says so once the device is known', async () => {
    const page = await openHistory([]);
    await card(page, 'latest').getByText('No reports yet').waitFor();
    expect(await card(page, 'health').locator('[data-big]').innerText()).toBe('–');
    expect(await card(page, 'score').locator('[data-big]').innerText()).toBe('–');
  });
});

describe('battery and history pages in sample mode', () => {
  it.each(['en-US', 'vi-VN'])('open without a page error in %s', async (locale) => {
    const page = await h.newPage({ locale });
    await page.goto(h.url() + '/');
    await page.locator('.tabs-pill [data-tab="battery"]').click();
    await page.locator('[data-bt-view="idle"] button.btn.primary:not([disabled])').waitFor();
    await page.locator('[data-nav="reports"]').click();
    await page.locator('#part-history [data-card="forecast"]').waitFor();
  });
});
