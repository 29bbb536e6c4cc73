import { readFileSync } from 'node:fs';
import type { Page } from 'playwright-core';
import type { FakeService } from '../support/fake-service.mjs';
import { expectFailedResponses } from './harness';

const config = JSON.parse(readFileSync(new URL('../../../config/service.json', import.meta.url), 'utf8')) as { base: string };
/** The service address the built front end calls. */
export const SERVICE_ORIGIN = new URL(process.env.TARNEL_SERVICE_BASE || config.base).origin;

/** The page's calls of the maker's service go to the loopback fake, whose failure answers are the test's own. */
export async function routeService(page: Page, service: FakeService): Promise<void> {
  expectFailedResponses(page, new RegExp(`^${SERVICE_ORIGIN.replace(/[.]/g, '\\.')}/`));
  await page.route((url) => url.origin === SERVICE_ORIGIN, async (route) => {
    const asked = new URL(route.request().url());
    try {
      await route.fulfill({ response: await route.fetch({ url: `${service.url}${asked.pathname}${asked.search}` }) });
    } catch {
      // The page gave up on a hanging call, or the test ended first.
    }
  });
}
