import type { Page } from 'playwright-core';

/** Stores `stored` as the report list once (a reload keeps what the page changed), then opens the overview. */
export async function openWithReports(page: Page, url: string, stored: unknown): Promise<Page> {
  await page.addInitScript((list) => {
    if (!sessionStorage.getItem('seeded')) localStorage.setItem('tarnel.reports.v1', JSON.stringify(list));
    sessionStorage.setItem('seeded', '1');
  }, stored);
  await page.goto(url + '/');
  await page.locator('.topbar .ttl').filter({ hasText: /^Overview$/ }).waitFor();
  return page;
}
