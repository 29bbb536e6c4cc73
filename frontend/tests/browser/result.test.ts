import jsQR from 'jsqr';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import type { BrowserContextOptions, Page } from 'playwright-core';
import { advance } from './fake-clock';
import type { Report } from '../../src/report/report';
import { startFakeService, type FakeService } from '../support/fake-service.mjs';
import { shareRoutes, type ShareState } from '../support/share-routes.mjs';
import { startHarness, type Harness } from './harness';
import { afterRefusals, refuseClipboard } from './clipboard';
import { bridgeCalls, mockBridge } from './mock-bridge';
import { sampleReport, windowsReport } from './result-report';

const SERVICE = 'https://api.tarnel.app';
let h: Harness;
let service: FakeService;
let state: ShareState;
const pages: Page[] = [];
let expectedFaults: string[] = [];

beforeAll(async () => {
  h = await startHarness();
  const share = shareRoutes();
  state = share.state;
  service = await startFakeService({ routes: share.routes });
});
afterAll(async () => {
  await h?.close();
  await service?.close();
});
beforeEach(() => {
  service.setMode('normal');
  state.linkBase = 'https://r.tarnel.app/';
  expectedFaults = [];
});
afterEach(async () => {
  for (const page of pages.splice(0)) {
    // A failure status the test asked the service for is not a fault of the page.
    expect(h.faults(page).filter((f) => !expectedFaults.includes(f))).toEqual([]);
    await page.context().close();
  }
});

interface OpenOptions {
  bridge?: boolean;
  context?: BrowserContextOptions;
  before?: (page: Page) => Promise<void>;
}

/** The result page of `report`, stored as the last one and opened from the sidebar. */
async function openResult(report: Report, { bridge = true, context, before }: OpenOptions = {}): Promise<Page> {
  const page = await h.newPage({ permissions: ['clipboard-read', 'clipboard-write'], ...context });
  pages.push(page);
  if (bridge) await mockBridge(page);
  await page.addInitScript((text) => {
    if (!sessionStorage.getItem('seeded')) localStorage.setItem('tarnel.reports.v1', text);
    sessionStorage.setItem('seeded', '1');
  }, JSON.stringify([report]));
  await page.route(`${SERVICE}/**`, async (route) => {
    const asked = new URL(route.request().url());
    try {
      await route.fulfill({ response: await route.fetch({ url: `${service.url}${asked.pathname}${asked.search}` }) });
    } catch {
      // The page closed while the service still hung.
    }
  });
  await before?.(page);
  await page.goto(h.url + '/');
  await page.locator('.brand button').click();
  await page.locator(`[data-report="${report.id}"]`).waitFor();
  return page;
}

const stored = (page: Page): Promise<Report[]> => page.evaluate(() => JSON.parse(localStorage.getItem('tarnel.reports.v1') ?? '[]'));
const opened = async (page: Page) => (await bridgeCalls(page)).filter((c) => c.name === 'host.opener.open_url').map((c) => (c.args as { url: string }).url);
const texts = (page: Page, css: string) => page.locator(css).allTextContents();

/** The link the QR image holds, read back from its pixels. */
async function decodeQr(page: Page): Promise<string | null> {
  const img = page.locator('[data-share-box="ready"] img');
  await img.waitFor();
  const { width, height, data } = await img.evaluate(async (el: HTMLImageElement) => {
    await el.decode();
    const canvas = document.createElement('canvas');
    canvas.width = el.naturalWidth;
    canvas.height = el.naturalHeight;
    const ctx = canvas.getContext('2d')!;
    ctx.fillStyle = '#fff';
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    ctx.drawImage(el, 0, 0);
    const pixels = ctx.getImageData(0, 0, canvas.width, canvas.height);
    // As base64: a plain array of every byte is a large message to carry out of the page.
    let binary = '';
    for (let i = 0; i < pixels.data.length; i += 0x8000) binary += String.fromCharCode(...pixels.data.subarray(i, i + 0x8000));
    return { width: pixels.width, height: pixels.height, data: btoa(binary) };
  });
  return jsQR(new Uint8ClampedArray(Buffer.from(data, 'base64')), width, height)?.data ?? null;
}

describe('the result page', () => {
  it('shows a Windows report with its groups and panels, and adds the pending updates', async () => {
    const page = await openResult(windowsReport());
    expect(await page.locator('[data-result-head] h1').textContent()).toBe('Works well, driver errors');
    expect(await page.locator('[data-score-note]').textContent()).toBe(
      'Points deducted: driver errors (\u22127) · Scale: A from 90, B from 75, C from 60, below 60 is D.',
    );
    expect(await page.locator('[data-group]').evaluateAll((gs) => gs.map((g) => (g as HTMLElement).dataset.group))).toEqual(['lock', 'hw', 'notChecked']);
    await page.locator('[data-panel="software"] h2').waitFor();
    expect(await page.locator('[data-panel]').evaluateAll((ps) => ps.map((p) => (p as HTMLElement).dataset.panel))).toEqual([
      'windows', 'perf', 'conn', 'insights', 'software',
    ]);
    expect(await texts(page, '[data-panel="windows"] [data-row] > :last-child')).toEqual([
      'NVIDIA GeForce MX550 · 2 GB', '60 Hz · 1920 × 1200', '8 GB Samsung 4800 + 8 GB Samsung 4800', expect.stringMatching(/2024/), 'N3MET18W (1.17 ) · 2024-05-06', 'Running Windows 11',
    ]);
    expect(await page.locator('[data-panel="conn"] [data-row="Wi-Fi"] > :last-child').textContent()).toBe(
      'Wi-Fi 6 · Good signal · -58 dBm · link 866 Mbps · 5 GHz',
    );
    await page.getByRole('button', { name: '2 apps' }).click();
    expect(await page.getByRole('button', { name: '2 apps' }).getAttribute('aria-expanded')).toBe('true');
    expect(await texts(page, '[data-app-update]')).toEqual(['Google Chrome 131.0.6778.86 → 131.0.6778.140', '7-Zip 23.01 (x64) 23.01 → 24.09']);
    expect((await stored(page))[0].software?.sources).toEqual(['windowsupdate', 'winget']);
    // Sms and AirDrop are not offered on a Windows report.
    expect(await page.locator('[data-channel]').evaluateAll((bs) => bs.map((b) => (b as HTMLElement).dataset.channel))).toEqual(['zalo', 'whatsapp', 'email']);
  });

  it('shows the selling checklist of a fresh "ready to sell" report, with the steps still open', async () => {
    const checks = windowsReport().checks.map((c) => (c.id === 'mdm' ? { ...c, status: 'detected', detail: 'Intune|user@corp' } : c));
    const page = await openResult(windowsReport({ purpose: 'sell', checks }));
    const sell = page.locator('[data-group="sell"]');
    expect(await sell.locator('.grp').textContent()).toBe('Selling checklist');
    expect(await sell.locator('[data-line="sell"]').innerText()).toContain('1/2 steps done');
    expect(await sell.locator('[data-line="sell"]').innerText()).toContain('MDM / Intune');
  });

  it('opens the maker’s warranty page and hides the side column and the warranty line when printing', async () => {
    const page = await openResult(windowsReport());
    await page.getByRole('button', { name: 'Check warranty' }).click();
    await expect.poll(() => opened(page)).toEqual(['https://pcsupport.lenovo.com/warrantylookup']);
    await page.emulateMedia({ media: 'print' });
    expect(await page.locator('[data-side]').isVisible()).toBe(false);
    expect(await page.locator('[data-warranty]').isVisible()).toBe(false);
    expect(await page.locator('[data-panel="insights"]').isVisible()).toBe(true);
  });

  it('shows the sample Mac’s report in sample mode with its updates and the Mac channels', async () => {
    const page = await openResult(sampleReport(), { bridge: false });
    expect(await page.locator('[data-result-head] h1').textContent()).toBe('Device is in good shape, nothing to flag');
    await page.locator('[data-panel="software"] h2').waitFor();
    expect(await page.locator('[data-panel="software"] [data-row="Operating system"] > :last-child').textContent()).toBe('1 update pending');
    expect(await page.locator('[data-line="net"]').textContent()).toContain("Couldn't measure");
    expect(await page.locator('[data-channel]').evaluateAll((bs) => bs.map((b) => (b as HTMLElement).dataset.channel))).toEqual([
      'zalo', 'whatsapp', 'email', 'sms', 'airdrop',
    ]);
  });
});

describe('the share box', () => {
  it('creates a link, shows it as text and as a QR code that holds it, and copies it', async () => {
    const page = await openResult(windowsReport());
    await page.locator('[data-share-create]').click();
    const url = await page.locator('[data-share-url]').inputValue();
    expect(url).toMatch(/^https:\/\/r\.tarnel\.app\/s\d+$/);
    expect(await decodeQr(page)).toBe(url);
    expect((await stored(page))[0].share?.url).toBe(url);
    expect(state.uploads.at(-1)).toMatchObject({ v: 1, lang: 'en', reportId: 'TN-WINFIX', footer: 'Serial PF3K••••7QZ · TN-WINFIX' });
    await page.locator('[data-share-copy]').click();
    await expect.poll(() => page.locator('[data-share-copy]').textContent()).toBe('Copied');
    expect(await page.evaluate(() => navigator.clipboard.readText())).toBe(url);
  });

  it('leaves "Copy link" in place when the clipboard refuses', async () => {
    const page = await openResult(windowsReport(), { context: { permissions: [] } });
    await page.evaluate(refuseClipboard);
    await page.locator('[data-share-create]').click();
    await page.locator('[data-share-copy]').click();
    await afterRefusals(page);
    expect(await page.locator('[data-share-copy]').textContent()).toBe('Copy link');
  });

  it('uploads first when WhatsApp is pressed without a link, then opens it with the new link', async () => {
    const page = await openResult(windowsReport());
    await page.locator('[data-channel="whatsapp"]').click();
    await expect.poll(() => opened(page)).toHaveLength(1);
    const url = await page.locator('[data-share-url]').inputValue();
    const message = `Device check report for ThinkPad T14 Gen 3 (A · 93 points): ${url}`;
    expect(await opened(page)).toEqual([`https://wa.me/?text=${encodeURIComponent(message)}`]);
  });

  it('counts an expired link as none: e-mail makes a new one', async () => {
    const old = { id: 'old', url: 'https://r.tarnel.app/old', expiresAt: new Date(Date.now() - 86_400_000).toISOString() };
    const page = await openResult(windowsReport({ share: old }));
    expect(await page.locator('[data-share-box]').getAttribute('data-share-box')).toBe('new');
    await page.locator('[data-channel="email"]').click();
    await expect.poll(() => opened(page)).toHaveLength(1);
    const [mail] = await opened(page);
    const fresh = (await stored(page))[0].share!;
    expect(fresh.url).not.toBe(old.url);
    expect(mail).toMatch(/^mailto:\?subject=Device%20check%20report%3A%20ThinkPad%20T14%20Gen%203&body=/);
    expect(decodeURIComponent(mail.split('&body=')[1])).toContain(fresh.url);
  });

  it('shows the rate limit and opens no channel when the service answers 429', async () => {
    const page = await openResult(windowsReport());
    service.setMode('rate');
    expectedFaults = [`HTTP 429 ${SERVICE}/api/r`];
    await page.locator('[data-channel="whatsapp"]').click();
    await expect.poll(() => page.locator('[data-share-error]').textContent()).toBe('Too many links created. Try again in an hour.');
    expect(await opened(page)).toEqual([]);
    expect((await stored(page))[0].share).toBeUndefined();
  });

  it('refuses a link that is not https: nothing shown, stored or drawn', async () => {
    const page = await openResult(windowsReport());
    state.linkBase = 'http://r.tarnel.app/';
    await page.locator('[data-share-create]').click();
    await expect.poll(() => page.locator('[data-share-error]').textContent()).toBe("Couldn't create the link. Try again later.");
    expect(await page.locator('[data-share-box="ready"]').count()).toBe(0);
    expect((await stored(page))[0].share).toBeUndefined();
  });

  it('gives up on a hanging service at the time limit and frees the button', async () => {
    const page = await openResult(windowsReport(), { before: (p) => p.clock.install() });
    service.setMode('hang');
    await page.locator('[data-share-create]').click();
    await expect.poll(() => page.locator('[data-share-create]').textContent()).toBe('Sending…');
    expect(await page.locator('[data-channel="zalo"]').isDisabled()).toBe(true);
    await advance(page, 15_500);
    await expect.poll(() => page.locator('[data-share-error]').textContent()).toBe('Couldn\'t connect. Check your internet and try again.');
    expect(await page.locator('[data-share-create]').isDisabled()).toBe(false);
  });
});

describe('the send-to-requester box', () => {
  it('sends the report to the request and turns into the sent card', async () => {
    const page = await openResult(windowsReport({ reqCode: 'SEND42' }));
    await page.locator('[data-send]').click();
    await page.locator('[data-send-box="sent"]').waitFor();
    expect((await stored(page))[0].reqSentUrl).toBe('https://r.tarnel.app/q/SEND42');
    expect(state.sent.at(-1)).toMatchObject({ reportId: 'TN-WINFIX', reqCode: 'SEND42' });
  });

  it('says so when the request already has a report, and keeps the button', async () => {
    state.done.add('DONE42');
    const page = await openResult(windowsReport({ reqCode: 'DONE42' }));
    expectedFaults = [`HTTP 409 ${SERVICE}/api/req/DONE42/report`];
    await page.locator('[data-send]').click();
    await expect.poll(() => page.locator('[data-send-error]').textContent()).toBe('This request already received a report.');
    expect(await page.locator('[data-send]').isDisabled()).toBe(false);
  });
});
