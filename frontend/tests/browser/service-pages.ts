import { readFileSync } from 'node:fs';
import { afterAll, afterEach, beforeAll, expect } from 'vitest';
import type { BrowserContextOptions, Page } from 'playwright-core';
import type { FakeService } from '../support/fake-service.mjs';
import { startHarness, type CheckedPages, type Harness } from './harness';

const config = JSON.parse(readFileSync(new URL('../../../config/service.json', import.meta.url), 'utf8')) as { base: string };
/** The service address the built front end calls. */
export const SERVICE_ORIGIN = new URL(process.env.TARNEL_SERVICE_BASE || config.base).origin;

/** Pages checked for faults like the shared harness does, except the failure statuses the fake service was told to give. */
export function serviceCheckedPages(): CheckedPages {
  let h: Harness;
  const pages: Page[] = [];
  beforeAll(async () => {
    h = await startHarness();
  });
  afterAll(async () => {
    await h?.close();
  });
  afterEach(async () => {
    for (const page of pages.splice(0)) {
      expect(h.faults(page).filter((f) => !f.startsWith('HTTP ') || !f.includes(` ${SERVICE_ORIGIN}/`))).toEqual([]);
      await page.context().close();
    }
  });
  return {
    async newPage(options?: BrowserContextOptions) {
      const page = await h.newPage(options);
      pages.push(page);
      return page;
    },
    url: () => h.url,
  };
}

/** The page's calls of the maker's service go to the loopback fake. */
export async function routeService(page: Page, service: FakeService): Promise<void> {
  await page.route((url) => url.origin === SERVICE_ORIGIN, async (route) => {
    const asked = new URL(route.request().url());
    try {
      await route.fulfill({ response: await route.fetch({ url: `${service.url}${asked.pathname}${asked.search}` }) });
    } catch {
      // The page gave up on a hanging call, or the test ended first.
    }
  });
}
