import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { advance } from './fake-clock';
import { startFakeService, type FakeMode, type FakeService } from '../support/fake-service.mjs';
import { requestRoutes, type RequestRoutes } from '../support/request-routes.mjs';
import { afterRefusals, refuseClipboard } from './clipboard';
import { bridgeCalls, mockBridge } from './mock-bridge';
import { checkedPagesPerFile } from './harness';
import { routeService } from './service-pages';

const h = checkedPagesPerFile();
let service: FakeService;
let codes: RequestRoutes;
beforeEach(async () => {
  codes = requestRoutes();
  service = await startFakeService({ routes: codes.routes });
});
afterEach(async () => {
  await service.close();
});

interface Open {
  stored?: unknown[];
  clipboard?: 'granted' | 'refused';
  clock?: boolean;
}

async function openRemote({ stored, clipboard = 'granted', clock = false }: Open = {}): Promise<Page> {
  const page = await h.newPage(clipboard === 'granted' ? { permissions: ['clipboard-read', 'clipboard-write'] } : {});
  await mockBridge(page);
  await routeService(page, service);
  if (stored) await page.addInitScript((list) => localStorage.setItem('tarnel.reqs.v1', JSON.stringify(list)), stored);
  if (clipboard === 'refused') await page.addInitScript(refuseClipboard);
  if (clock) await page.clock.install();
  await page.goto(h.url() + '/');
  await page.locator('[data-nav="remote"]').click();
  await page.locator('[data-buyer]').waitFor();
  return page;
}

const buyer = (page: Page) => page.locator('[data-buyer]');
const seller = (page: Page) => page.locator('[data-seller]');
const storedRequests = (page: Page) => page.evaluate(() => JSON.parse(localStorage.getItem('tarnel.reqs.v1') ?? 'null'));
const asked = (method: string) => service.requests.filter((r) => r.method === method);

describe('the buyer box', () => {
  it('creates a request, shows its code, address and QR code, and copies the message', async () => {
    const page = await openRemote();
    await buyer(page).getByLabel("Device you're asking about (optional)").fill('  Dell G15  ');
    await buyer(page).getByRole('button', { name: 'Create check request' }).click();
    const newest = buyer(page).locator('[data-newest]');
    await newest.waitFor();
    const [code] = [...codes.store.keys()];
    const url = `https://r.tarnel.test/q/${code}`;
    expect(await newest.locator('[data-code]').textContent()).toBe(code);
    expect(await newest.locator('[data-url]').textContent()).toBe(url);
    expect(await newest.getByText('Request code · Dell G15').count()).toBe(1);
    await newest.locator(`img[alt="${url}"]`).waitFor();
    expect(await buyer(page).getByLabel("Device you're asking about (optional)").inputValue()).toBe('');
    expect(asked('POST')[0].body).toEqual({ note: '  Dell G15  ', lang: 'en' });
    expect((await storedRequests(page))[0]).toMatchObject({ code, url, token: `tok-${code}`, note: 'Dell G15' });

    // The new list is watched at once, with the request's token.
    await expect.poll(() => asked('GET').map((r) => [r.path, r.query.t])).toContainEqual([`/api/req/${code}`, `tok-${code}`]);
    await newest.getByRole('button', { name: 'Copy message for the seller' }).click();
    await newest.getByRole('button', { name: 'Copied' }).waitFor();
    expect(await page.evaluate(() => navigator.clipboard.readText())).toBe(
      `Hi, I'm interested in your device. Could you check it with Tarnel (free, ~5 min, read-only)? ${url} — code ${code}. Thanks!`,
    );
  });

  it('shows no "Copied" when the clipboard refuses', async () => {
    const page = await openRemote({ clipboard: 'refused', stored: [codes.add('REQ111')] });
    const line = buyer(page).locator('[data-request="REQ111"]');
    await line.getByRole('button', { name: 'Copy message for the seller' }).click();
    await afterRefusals(page);
    expect(await buyer(page).getByRole('button', { name: 'Copied' }).count()).toBe(0);
  });

  it.each<[string, FakeMode, string]>([
    ['rate-limited (429)', 'rate', 'Too many requests, try again tomorrow.'],
    ['a failure without an error code', { kind: 'fail', status: 500, body: {} }, "Couldn't do that, try again later."],
    ['a failure whose body is not JSON', { kind: 'raw', status: 502, text: 'Bad gateway' }, "Couldn't do that, try again later."],
    ['an address that is not https', { kind: 'raw', status: 200, text: '{"code":"ABC234","url":"http://evil.test/q"}' }, "Couldn't do that, try again later."],
  ])('when %s it shows the error and keeps the note and the list', async (_what, mode, error) => {
    const page = await openRemote();
    service.setMode(mode);
    await buyer(page).getByLabel("Device you're asking about (optional)").fill('Dell');
    await buyer(page).getByRole('button', { name: 'Create check request' }).click();
    await buyer(page).getByRole('alert').filter({ hasText: error }).waitFor();
    expect(await buyer(page).getByLabel("Device you're asking about (optional)").inputValue()).toBe('Dell');
    expect(await buyer(page).locator('[data-newest]').count()).toBe(0);
    expect(await storedRequests(page)).toBeNull();
  });

  it('a service that hangs is cut off by the time limit and the button comes back', async () => {
    const page = await openRemote({ clock: true });
    service.setMode('hang');
    await buyer(page).getByRole('button', { name: 'Create check request' }).click();
    await buyer(page).getByRole('button', { name: 'Creating…' }).waitFor();
    await expect.poll(() => asked('POST').length).toBe(1);
    await advance(page, 15_000);
    await buyer(page).getByRole('alert').filter({ hasText: "Couldn't connect. Check your internet and try again." }).waitFor();
    expect(await buyer(page).getByRole('button', { name: 'Create check request' }).isEnabled()).toBe(true);
  });

  it('shows each request by its state and opens a report that arrived', async () => {
    const done = codes.add('DONE22', { note: 'ThinkPad', status: 'done', reportUrl: 'https://r.tarnel.test/r/DONE22', doneAt: '2026-12-02T09:30:00.000Z' });
    const old = codes.add('OLD333', { expired: true });
    const fake = codes.add('FAKE44', { status: 'done', reportUrl: 'javascript:alert(1)' });
    const waiting = codes.add('WAIT55');
    const page = await openRemote({ stored: [done, old, fake, waiting] });
    const line = (code: string) => buyer(page).locator(`[data-request="${code}"]`);
    await expect.poll(() => line('DONE22').getAttribute('data-state')).toBe('done');
    expect(await line('DONE22').textContent()).toContain('DONE22 · ThinkPad');
    expect(await line('DONE22').textContent()).toContain('Seller sent the report · 12/02/2026');
    await expect.poll(() => line('OLD333').textContent()).toContain('Expired');
    expect(await line('WAIT55').textContent()).toContain('Waiting for the seller');
    // A link the service gives in any form but https is never offered.
    await expect.poll(() => line('FAKE44').getAttribute('data-state')).toBe('done');
    expect(await line('FAKE44').getByRole('button').count()).toBe(0);

    await line('DONE22').getByRole('button', { name: 'Open report' }).click();
    await expect.poll(async () => (await bridgeCalls(page)).filter((c) => c.name === 'host.opener.open_url').map((c) => c.args)).toEqual([
      { url: 'https://r.tarnel.test/r/DONE22' },
    ]);
  });
});

describe('the seller box', () => {
  async function typeCode(page: Page, typed: string) {
    const field = seller(page).getByLabel('Request code');
    await field.fill('');
    await field.pressSequentially(typed);
    return field;
  }

  it('keeps letters and digits of the typed code, and finds only a whole code', async () => {
    codes.add('ABC234');
    const page = await openRemote();
    const field = await typeCode(page, 'ab-c 23 4x');
    expect(await field.inputValue()).toBe('ABC234');
    expect(await seller(page).getByRole('button', { name: 'Find' }).isEnabled()).toBe(true);
    await typeCode(page, 'AB12');
    expect(await seller(page).getByRole('button', { name: 'Find' }).isEnabled()).toBe(false);
    const lookups: string[] = [];
    page.on('request', (r) => {
      const path = new URL(r.url()).pathname;
      if (path.startsWith('/api/req/')) lookups.push(path);
    });
    await field.press('Enter');
    // The page asks in the order it is told to: a whole code found after the short one proves
    // that the short one asked nothing.
    await typeCode(page, 'ABC234');
    await field.press('Enter');
    await seller(page).locator('[data-found="ABC234"]').waitFor();
    expect(lookups).toEqual(['/api/req/ABC234']);
  });

  it('finds a request by Enter and starts the check for the buyer', async () => {
    codes.add('ABC234', { note: 'Dell G15 RTX 3050' });
    const page = await openRemote();
    // The check's speed test is not what this test is about: it gets an empty answer at once.
    await page.route(/\/__down\?/, (route) => route.fulfill({ status: 200, body: '' }));
    const field = await typeCode(page, 'abc234');
    await field.press('Enter');
    const found = seller(page).locator('[data-found="ABC234"]');
    await found.waitFor();
    expect(await found.textContent()).toContain('Buyer asks about: Dell G15 RTX 3050');
    expect(await found.textContent()).toContain('Created 12/01/2026');
    expect(asked('GET').find((r) => r.path === '/api/req/ABC234')?.query).toEqual({});
    await found.getByRole('button', { name: 'Start the check for the buyer' }).click();
    await page.locator('[data-flow-step]').waitFor();
    expect(await page.locator('.topbar .ttl').textContent()).toBe('Buying used');
  });

  it.each<[string, Record<string, unknown> | null, FakeMode, string]>([
    ['an unknown code', null, 'normal', 'Code not found, check with the buyer.'],
    ['an expired request that has a report', { expired: true, status: 'done' }, 'normal', 'The request has expired (7 days).'],
    ['a request that has its report', { status: 'done' }, 'normal', 'This request already received a report.'],
    ['rate-limited (429)', {}, 'rate', "Couldn't do that, try again later."],
    ['a failure whose body is not JSON', {}, { kind: 'raw', status: 500, text: 'oops' }, "Couldn't do that, try again later."],
  ])('%s shows its error', async (_what, fields, mode, error) => {
    if (fields) codes.add('ABC234', fields);
    const page = await openRemote();
    service.setMode(mode);
    await typeCode(page, 'ABC234');
    await seller(page).getByRole('button', { name: 'Find' }).click();
    await seller(page).getByRole('alert').filter({ hasText: error }).waitFor();
    expect(await seller(page).locator('[data-found]').count()).toBe(0);
  });

  it('a lookup that hangs is cut off by the time limit', async () => {
    const page = await openRemote({ clock: true });
    service.setMode('hang');
    await typeCode(page, 'ABC234');
    await seller(page).getByRole('button', { name: 'Find' }).click();
    await expect.poll(() => asked('GET').filter((r) => r.path === '/api/req/ABC234').length).toBe(1);
    await advance(page, 15_000);
    await seller(page).getByRole('alert').filter({ hasText: "Couldn't connect. Check your internet and try again." }).waitFor();
    expect(await seller(page).getByRole('button', { name: 'Find' }).isEnabled()).toBe(true);
  });
});
