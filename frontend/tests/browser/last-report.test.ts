import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { fixtureReport } from '../support/fixture-report';
import { iphone, quest } from '../support/phone-devices';
import { checkedPagesPerFile } from './harness';
import { mockBridge, type MockBridgeOptions } from './mock-bridge';
import { openWithReports } from './seeded-reports';

const h = checkedPagesPerFile();

const STORED = [
  fixtureReport({ id: 'r-new', createdAt: '2026-12-10T09:15:00.000Z', score: 81, grade: 'B' }),
  fixtureReport({ id: 'r-old', createdAt: '2026-11-02T14:40:00.000Z', score: 62, grade: 'C' }),
];

async function open(stored: unknown[], bridge: MockBridgeOptions = {}): Promise<Page> {
  const page = await h.newPage({ locale: 'en-US' });
  await mockBridge(page, bridge);
  return openWithReports(page, h.url(), stored);
}

const sidebarLast = (page: Page) => page.locator('.side .brand');
const title = (page: Page, text: string) => page.locator('.topbar .ttl').filter({ hasText: new RegExp(`^${text.replace(/[()]/g, '\\$&')}$`) });

describe('the last report', () => {
  it('is no longer offered anywhere after "Delete all reports"', async () => {
    const page = await open(STORED);
    await sidebarLast(page).getByText('· B 81').waitFor();
    await page.locator('[data-card="verdict"]').getByText('Last report: B · 81 points').waitFor();

    await page.locator('[data-nav="settings"]').click();
    await page.getByRole('button', { name: 'Delete all reports' }).click();
    await page.getByRole('button', { name: 'Yes' }).click();
    await sidebarLast(page).getByText('No report yet').waitFor();
    expect(await sidebarLast(page).getByRole('button').count()).toBe(0);

    await page.locator('[data-nav="overview"]').click();
    await page.locator('[data-card="verdict"]').waitFor();
    expect(await page.locator('[data-card="verdict"]').getByText(/Last report/).count()).toBe(0);
    await page.locator('[data-nav="deep"]').click();
    await page.locator('[data-start-check]').waitFor();
    expect(await page.locator('[data-last-report]').count()).toBe(0);
  });

  it('is not brought back by going back after "Delete all reports"', async () => {
    const page = await open(STORED);
    await sidebarLast(page).getByRole('button').click();
    await page.locator('[data-report="r-new"] [data-result-head]').waitFor();
    await page.locator('[data-nav="settings"]').click();
    await page.getByRole('button', { name: 'Delete all reports' }).click();
    await page.getByRole('button', { name: 'Yes' }).click();
    await sidebarLast(page).getByText('No report yet').waitFor();
    const back = page.getByRole('button', { name: 'Back' });
    await back.click();
    await title(page, 'Overview').waitFor();
    expect(await page.locator('[data-result-head]').count()).toBe(0);
    expect(await back.isDisabled()).toBe(true);
  });

  it('moves to the next report, in the sidebar and the history, when the newest is deleted from the list', async () => {
    const page = await open(STORED);
    await page.locator('[data-nav="reports"]').click();
    const row = page.locator('[data-report="r-new"]');
    await row.getByRole('button', { name: 'Delete report' }).click();
    await row.getByRole('button', { name: 'Yes' }).click();
    await sidebarLast(page).getByText('· C 62').waitFor();
    // The history below the list follows too.
    await page.locator('#part-history [data-card="latest"]').getByText('C · 62/100').waitFor();
    expect(await page.locator('#part-history').innerText()).toContain('1 check · stored on this device');
    await sidebarLast(page).getByRole('button').click();
    await page.locator('[data-report="r-old"] [data-result-head]').waitFor();
  });

  it("stays the computer's when a phone report is made; the phone's is in the reports list", async () => {
    const page = await open(STORED, { answers: { ios_devices: [iphone()], android_devices: [] } });
    await sidebarLast(page).getByText('· B 81').waitFor();
    await page.locator('[data-nav="iosdev"]').click();
    await page.locator('[data-ios-card]').getByRole('button', { name: 'Create report' }).click();
    await title(page, 'Result').waitFor();
    await page.locator('[data-nav="overview"]').click();
    await page.locator('[data-card="verdict"]').getByText('Last report: B · 81 points').waitFor();
    expect(await sidebarLast(page).innerText()).toContain('· B 81');
    await page.locator('[data-nav="deep"]').click();
    await page.locator('[data-last-report="r-new"]').getByText('Last time: 81 points').waitFor();
    await page.locator('[data-nav="reports"]').click();
    await page.locator('[data-report]').first().getByText(/iPhone 14 Pro/).waitFor();
  });
});

describe('check again', () => {
  it.each([
    { device: 'an iPhone', page: 'iosdev', heading: 'Check phones & iPads', answers: { ios_devices: [iphone()], android_devices: [] }, card: '[data-ios-card]' },
    { device: 'a Quest headset', page: 'vrdev', heading: 'VR headsets (Meta Quest)', answers: { ios_devices: [], android_devices: [quest()] }, card: '[data-android-card]' },
  ])('on a report of $device reads that device again on its page', async ({ page: pageId, heading, answers, card }) => {
    const page = await open([], { answers });
    await page.locator(`[data-nav="${pageId}"]`).click();
    await page.locator(card).getByRole('button', { name: 'Create report' }).click();
    await title(page, 'Result').waitFor();
    await page.locator('[data-action="recheck"]').click();
    await title(page, heading).waitFor();
    await page.locator(card).waitFor();
    expect(await page.locator('[data-start-check]').count()).toBe(0);
  });
});

describe('refresh', () => {
  it('is disabled and shows its progress until the slowest root answer is in', async () => {
    const page = await open([], { delays: { win_extra: 2_500 } });
    const button = page.getByRole('button', { name: 'Refresh' });
    // The start-up load is a refresh too.
    await page.getByRole('progressbar', { name: 'Refresh' }).waitFor();
    expect(await button.isDisabled()).toBe(true);
    await expect.poll(() => button.isEnabled()).toBe(true);
    expect(await page.getByRole('progressbar', { name: 'Refresh' }).count()).toBe(0);

    await button.click();
    expect(await button.isDisabled()).toBe(true);
    const bar = page.getByRole('progressbar', { name: 'Refresh' });
    await expect.poll(() => bar.getAttribute('aria-valuenow')).toBe('88');
    await expect.poll(() => button.isEnabled()).toBe(true);
  });
});

describe('the grade of an incomplete check', () => {
  const ringColour = (page: Page) => page.locator('[data-result-head] circle').last().evaluate((c) => getComputedStyle(c).stroke);
  const colourOf = (page: Page, value: string) =>
    page.evaluate((v) => {
      const probe = document.createElement('i');
      probe.style.color = v;
      document.body.append(probe);
      const colour = getComputedStyle(probe).color;
      probe.remove();
      return colour;
    }, value);

  it.each([
    { name: 'incomplete: a neutral badge, letter and score kept', crashes: null, tone: 'na', mark: '· B 81 (incomplete)', colour: 'var(--muted)', sidebar: 'var(--muted)' },
    { name: 'complete: the colour of its grade', crashes: undefined, tone: 'B', mark: '· B 81', colour: 'var(--gB)', sidebar: 'var(--accent)' },
  ])('$name', async ({ crashes, tone, mark, colour, sidebar }) => {
    const report = fixtureReport({ id: 'r-tone', score: 81, grade: 'B', ...(crashes === null ? { crashes: null } : {}) });
    const page = await open([report]);
    const last = sidebarLast(page).locator('[data-last-tone]');
    await last.getByText(mark, { exact: false }).waitFor();
    expect(await last.evaluate((el) => getComputedStyle(el).color)).toBe(await colourOf(page, sidebar));
    await last.click();
    await title(page, 'Result').waitFor();
    expect(await page.locator('[data-result-head]').getAttribute('data-grade-tone')).toBe(tone);
    expect(await page.locator('[data-result-head] [data-score]').textContent()).toBe('81');
    expect(await ringColour(page)).toBe(await colourOf(page, colour));
  });
});
