import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { startSpeedServer, type SpeedServer } from '../support/speed-server.mjs';
import { startHarness, type Harness } from './harness';
import { mockBridge, windowsAnswers } from './mock-bridge';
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

  it('draws its cards filled in the first frame when the answers are in before the first render', async () => {
    const page = await harness.newPage({ locale: 'en-US' });
    await mockBridge(page);
    // Every change of the document from the start: the cards that ever showed a placeholder.
    await page.addInitScript((loading: string) => {
      const w = window as unknown as { __placeholders: string[] };
      w.__placeholders = [];
      new MutationObserver(() => {
        for (const el of document.querySelectorAll('[data-card]')) {
          const name = el.getAttribute('data-card')!;
          const waiting = el.querySelector('.bignum')?.textContent === '…' || el.textContent!.includes(loading);
          if (waiting && !w.__placeholders.includes(name)) w.__placeholders.push(name);
        }
      }).observe(document, { subtree: true, childList: true, characterData: true });
    }, translate('app.loading'));
    // The texts, and with them the first render, wait until every first call has answered.
    await page.route(/\/assets\/en-texts-[^/]*\.js$/, async (route) => {
      await page.waitForFunction(
        (keys) => keys.every((k) => performance.getEntriesByName(`tarnel:answer:${k}`).length > 0),
        ['device', 'checks', 'deep', 'details', 'win', 'crashes', 'apps', 'startup', 'live'],
        { polling: 50 },
      );
      await route.continue();
    });
    await page.goto(harness.url);
    await page.waitForFunction(() => performance.getEntriesByName('tarnel:shown:page').length > 0);
    // The first frame is marked as it starts and again once drawn.
    const [drawn, shown] = await page.evaluate(() => ['drawn', 'shown'].map((s) => performance.getEntriesByName(`tarnel:${s}:page`)[0].startTime));
    expect(shown).toBeGreaterThanOrEqual(drawn);
    // The fan card asks its own reading once it is shown, and Windows has none to show.
    const placeholders = await page.evaluate(() => (window as unknown as { __placeholders: string[] }).__placeholders);
    expect(placeholders.filter((name) => name !== 'fan')).toEqual([]);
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

describe('storage cards', () => {
  it.each([
    { kind: 'ssd', overview: /^SSD \d/, chip: ['SSD'] },
    { kind: 'unknown', overview: /^\d/, chip: [] },
  ])('name a $kind drive\'s kind only when Windows told it', async ({ kind, overview, chip }) => {
    const answers = windowsAnswers() as Record<string, unknown>;
    const device = answers.device_info as { disks: { kind: string }[] };
    const page = await harness.newPage({ locale: 'en-US' });
    await mockBridge(page, { answers: { ...answers, device_info: { ...device, disks: device.disks.map((d) => ({ ...d, kind })) } } });
    await page.goto(harness.url);
    await card(page, 'disk').waitFor();
    await page.waitForFunction(() => /SMART/.test(document.querySelector('[data-card="disk"]')?.textContent ?? ''));
    expect(await card(page, 'disk').locator('.cap').innerText()).toMatch(overview);
    await page.locator('[data-nav="storage"]').click();
    await page.locator('[data-card="tools"]').waitFor();
    expect((await page.locator('.chip').allInnerTexts()).filter((t) => /^(SSD|HDD|UNKNOWN)$/.test(t))).toEqual(chip);
    expect(harness.faults(page)).toEqual([]);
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
