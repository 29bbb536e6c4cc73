import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { startSpeedServer, type SpeedServer } from '../support/speed-server.mjs';
import { startHarness, type Harness } from './harness';
import { mockBridge } from './mock-bridge';
import { switchLang } from '../../src/i18n/switch-lang';
import { setLang, translate } from '../../src/i18n/translate';

let harness: Harness;
beforeAll(async () => {
  harness = await startHarness();
});
afterAll(async () => {
  await harness?.close();
});

const card = (page: Page, name: string) => page.locator(`[data-card="${name}"]`);
const big = (page: Page, name: string) => card(page, name).locator('.bignum').innerText();

async function openOverview(bridge: boolean, delayMs = 0): Promise<Page> {
  const page = await harness.newPage({ locale: 'en-US' });
  // Windows reads no fans: fan_speeds answers null there.
  if (bridge) await mockBridge(page, { delayMs, answers: { fan_speeds: null } });
  await page.goto(harness.url);
  await card(page, 'verdict').waitFor();
  return page;
}

describe('overview page', () => {
  it.each([
    { name: 'in sample mode', bridge: false, cards: ['verdict', 'cpu', 'ram', 'battery', 'disk', 'gpu', 'net', 'fan', 'apps'], hidden: [] },
    { name: 'with the Windows answers', bridge: true, cards: ['verdict', 'cpu', 'ram', 'battery', 'disk', 'gpu', 'net', 'apps'], hidden: ['fan'] },
  ])('shows every card $name without a page error', async ({ bridge, cards, hidden }) => {
    const page = await openOverview(bridge);
    for (const name of cards) await card(page, name).waitFor();
    await page.waitForFunction(() => !document.body.innerText.includes('…'));
    for (const name of hidden) expect(await card(page, name).count()).toBe(0);
    expect(await card(page, 'verdict').locator('button.primary').isEnabled()).toBe(true);
    expect(await big(page, 'cpu')).not.toBe('…');
    expect(harness.faults(page)).toEqual([]);
    await page.context().close();
  });

  it('before any answer shows the loading headline, a disabled check button and "…" in every card', async () => {
    const page = await openOverview(true, 20_000);
    await switchLang('en');
    expect(await card(page, 'verdict').locator('h2').innerText()).toBe(translate('app.loading'));
    expect(await card(page, 'verdict').locator('button.primary').isDisabled()).toBe(true);
    for (const name of ['cpu', 'ram', 'battery', 'disk', 'gpu', 'fan']) expect(await big(page, name)).toBe('…');
    expect(await big(page, 'net')).toBe('—');
    expect(await card(page, 'apps').innerText()).toContain(translate('app.loading'));
    setLang('vi');
    await page.context().close();
  });
});

describe('network card', () => {
  let server: SpeedServer;
  beforeAll(async () => {
    server = await startSpeedServer({ clamp: 2_000_000 });
  });
  afterAll(async () => {
    await server?.close();
  });

  // The built front end asks the public service; here its requests go to the loopback stand-in.
  async function speedService(page: Page, working: boolean) {
    await page.unroute(/\/__down\?/);
    await page.route(/\/__down\?/, async (route) => {
      if (!working) return route.abort('connectionrefused');
      const asked = new URL(route.request().url());
      const answer = await route.fetch({ url: `${server.url}${asked.pathname}${asked.search}` });
      return route.fulfill({ response: answer });
    });
  }

  const stored = (page: Page) => page.evaluate(() => JSON.parse(localStorage.getItem('tarnel.net.v1') ?? 'null'));

  it('runs against the service, stores the result and keeps it when a later run fails', async () => {
    const page = await openOverview(true);
    await speedService(page, true);
    expect(await big(page, 'net')).toBe('—');
    await card(page, 'net').locator('button').click();
    await page.waitForFunction(() => /\d+ Mbps/.test(document.querySelector('[data-card="net"] .bignum')?.textContent ?? ''));
    const first = await big(page, 'net');
    const record = await stored(page);
    expect(`${record.net.down_mbps} Mbps`).toBe(first);
    expect(record.net.ping_ms).toBeGreaterThanOrEqual(0);
    expect(Number.isNaN(Date.parse(record.at))).toBe(false);
    expect(server.requests.slice(-6).map((r) => r.bytes)).toEqual([0, 0, 0, 0, 0, 25_000_000]);

    await speedService(page, false);
    await card(page, 'net').locator('button').click();
    await card(page, 'net').locator('[role="alert"]').waitFor();
    expect(await big(page, 'net')).toBe(first);
    expect(await stored(page)).toEqual(record);

    await page.reload();
    await card(page, 'net').waitFor();
    expect(await big(page, 'net')).toBe(first);
    expect(harness.faults(page)).toEqual([]);
    await page.context().close();
  });
});
