import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { fixtureReport } from '../support/fixture-report';
import { checkedPagesPerFile } from './harness';
import { mockBridge } from './mock-bridge';
import { openWithReports } from './seeded-reports';

const h = checkedPagesPerFile();

// Newest first, as the store keeps them.
const REPORTS = [
  fixtureReport({ id: 'r-1', createdAt: '2026-12-10T09:15:00.000Z', purpose: 'buy' }),
  fixtureReport({ id: 'r-2', createdAt: '2026-11-02T14:40:00.000Z', purpose: 'sell', score: 62, grade: 'C' }),
];
const model = REPORTS[0].device.model;

async function open(stored: unknown): Promise<Page> {
  const page = await h.newPage();
  await mockBridge(page);
  return openWithReports(page, h.url(), stored);
}

const rows = (page: Page) => page.locator('[data-report]');
const storedIds = (page: Page) => page.evaluate(() => JSON.parse(localStorage.getItem('tarnel.reports.v1') ?? '[]').map((r: { id: string }) => r.id));

async function deleteRow(page: Page, id: string) {
  const row = page.locator(`[data-report="${id}"]`);
  await row.getByRole('button', { name: 'Delete report' }).click();
  await row.getByText('Delete this report?').waitFor();
  await row.getByRole('button', { name: 'Yes' }).click();
}

describe('the reports list', () => {
  it('lists the stored reports newest first with grade, purpose, date, score and model', async () => {
    const page = await open(REPORTS);
    await page.locator('[data-nav="reports"]').click();
    await page.getByText('2 reports saved on this device').waitFor();
    expect(await rows(page).evaluateAll((els) => els.map((e) => e.getAttribute('data-report')))).toEqual(REPORTS.map((r) => r.id));
    const first = rows(page).first();
    expect(await first.locator('.grade').textContent()).toBe(REPORTS[0].grade);
    expect(await first.textContent()).toContain('Buying used · 12/10/2026');
    expect(await first.textContent()).toContain('81/100 · ');
    expect(await first.textContent()).toContain(` · ${model}`);
  });

  it('opens a report on its result page', async () => {
    const page = await open(REPORTS);
    await page.locator('[data-nav="reports"]').click();
    await rows(page).nth(1).getByRole('button', { name: 'Open' }).click();
    await page.locator('.topbar .ttl').filter({ hasText: /^Result$/ }).waitFor();
    expect(await page.getByText('2 reports saved on this device').count()).toBe(0);
    expect(await page.locator('[data-nav="reports"]').getAttribute('aria-current')).toBe('page');
  });

  it('deletes after asking, and the last one deleted leaves the empty card', async () => {
    const page = await open(REPORTS);
    await page.locator('[data-nav="reports"]').click();
    const row = page.locator(`[data-report="${REPORTS[0].id}"]`);
    await row.getByRole('button', { name: 'Delete report' }).click();
    await row.getByRole('button', { name: 'Cancel' }).click();
    expect(await rows(page).count()).toBe(2);

    await deleteRow(page, REPORTS[0].id);
    await page.getByText('1 report saved on this device').waitFor();
    expect(await storedIds(page)).toEqual([REPORTS[1].id]);
    await deleteRow(page, REPORTS[1].id);
    await page.locator('[data-reports-empty]').filter({ hasText: 'No reports yet. Run a check to create one.' }).waitFor();
    expect(await rows(page).count()).toBe(0);
    expect(await page.getByText(/saved on this device/).count()).toBe(0);
    expect(await storedIds(page)).toEqual([]);
  });

  it('shows the empty card when storage holds no list', async () => {
    const page = await open('not a list');
    await page.locator('[data-nav="reports"]').click();
    await page.locator('[data-reports-empty]').waitFor();
  });
});

describe('the settings page', () => {
  it('deletes every stored report after asking, and the list is empty after', async () => {
    const page = await open(REPORTS);
    await page.locator('[data-nav="settings"]').click();
    const data = page.locator('[data-settings-data]');
    expect(await data.textContent()).toContain('Reports and settings stay on this device.');
    expect(await data.textContent()).toContain('Camera and microphone are only used during the hands-on tests');
    await data.getByRole('button', { name: 'Delete all reports' }).click();
    await data.getByText('Delete every saved report?').waitFor();
    await data.getByRole('button', { name: 'Yes' }).click();
    await data.getByRole('status').filter({ hasText: 'All reports deleted.' }).waitFor();
    expect(await page.evaluate(() => localStorage.getItem('tarnel.reports.v1'))).toBeNull();
    await page.locator('[data-nav="reports"]').click();
    await page.locator('[data-reports-empty]').waitFor();
  });

  it('switches language and theme at once and marks the choice', async () => {
    const page = await open([]);
    await page.locator('[data-nav="settings"]').click();
    await page.getByRole('radio', { name: 'Dark' }).click();
    expect(await page.getByRole('radio', { name: 'Dark' }).getAttribute('aria-checked')).toBe('true');
    await page.getByRole('radio', { name: 'Tiếng Việt' }).click();
    await page.locator('.topbar .ttl').filter({ hasText: /^Cài đặt$/ }).waitFor();
    expect(await page.getByRole('radio', { name: 'Tiếng Việt' }).getAttribute('aria-checked')).toBe('true');
    expect(await page.evaluate(() => JSON.parse(localStorage.getItem('tarnel.settings.v1') ?? '{}'))).toEqual({ lang: 'vi', theme: 'dark' });
  });
});
