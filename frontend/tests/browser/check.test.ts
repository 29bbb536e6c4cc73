import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { BrowserContextOptions, Page } from 'playwright-core';
import { startSpeedServer, type SpeedServer } from '../support/speed-server.mjs';
import { checkedPagesPerFile, FAKE_MEDIA } from './harness';
import { watchPageMedia, type MediaWatch } from './media-watch';
import { bridgeCalls, mockBridge, windowsAnswers, type MockBridgeOptions } from './mock-bridge';

const h = checkedPagesPerFile(FAKE_MEDIA);
let speed: SpeedServer;
beforeAll(async () => {
  speed = await startSpeedServer({ clamp: 2_000_000 });
});
afterAll(async () => {
  await speed?.close();
});

const stored = (page: Page) => page.evaluate(() => JSON.parse(localStorage.getItem('tarnel.reports.v1') ?? '[]'));
const step = async (page: Page) => Number(await page.locator('[data-flow-step]').getAttribute('data-flow-step'));
const calls = async (page: Page, name: string) => (await bridgeCalls(page)).filter((c) => c.name === name).length;

async function startCheck(bridge: MockBridgeOptions = {}, context?: BrowserContextOptions): Promise<{ page: Page; watch: MediaWatch }> {
  const page = await h.newPage(context);
  await mockBridge(page, bridge);
  const watch = await watchPageMedia(page);
  // The built front end asks the public speed service; here it is the loopback stand-in.
  await page.route(/\/__down\?/, async (route) => {
    const asked = new URL(route.request().url());
    return route.fulfill({ response: await route.fetch({ url: `${speed.url}${asked.pathname}${asked.search}` }) });
  });
  await page.goto(h.url() + '/');
  await page.locator('[data-nav="deep"]').click();
  await page.locator('[data-start-check]:not([disabled])').click();
  await page.locator('[data-flow-step]').waitFor();
  return { page, watch };
}

/** Answers the tests the way a user would: each part tried, then Pass. */
async function passEveryTest(page: Page): Promise<void> {
  await expect.poll(() => step(page)).toBe(0);
  await page.getByRole('button', { name: 'Start color test' }).click();
  // Keys go to what is on screen: the colours show once full screen has answered.
  await page.locator('[data-colour-overlay]').waitFor();
  await page.keyboard.press('Escape');
  await page.locator('[data-answer="pass"]').click();
  await page.locator('[data-key-count]').waitFor();
  await page.keyboard.press('KeyA');
  await page.locator('[data-key-count="1"]').waitFor();
  await page.locator('[data-answer="pass"]').click();
  const area = page.locator('[data-pointer-area]');
  await area.click();
  await area.click({ button: 'right' });
  await area.hover();
  await page.mouse.wheel(0, 100);
  await page.locator('[data-answer="pass"]:not([disabled])').click();
  await page.locator('[data-side="left"]').click();
  await page.locator('[data-side="right"]').click();
  await page.locator('[data-answer="pass"]').click();
  await page.locator('[data-heard="true"]').waitFor();
  await page.locator('[data-answer="pass"]').click();
  await page.locator('video[data-playing="true"]').waitFor();
  await page.locator('[data-answer="pass"]').click();
}

describe('the guided check in the shell', () => {
  it('ends with a stored, scored report for the purpose picked, and shows its score', async () => {
    const { page, watch } = await startCheck();
    expect(await page.locator('.topbar .ttl').textContent()).toBe('Device check');
    expect(await page.locator('[data-step-text]').textContent()).toBe('Step 1/8 · ~4 min left');
    await passEveryTest(page);
    expect(await page.locator('[data-step-text]').textContent()).toBe('Step 8/8 · ~1 min left');
    await page.locator('[data-purpose="buy"]').click();
    await page.locator('[data-report]').waitFor();
    const [report] = await stored(page);
    expect(report.purpose).toBe('buy');
    expect(report.manual).toEqual({ display: 'pass', keyboard: 'pass', pointer: 'pass', speaker: 'pass', mic: 'pass', camera: 'pass' });
    expect(report.bench.cpu_multi).toBe(14350);
    expect(report.net.down_mbps).toBeGreaterThan(0);
    expect(await page.locator('[data-report] [data-score]').textContent()).toBe(String(report.score));
    expect(await watch.tracksEnded()).toBe(true);
    await page.locator('[data-nav="deep"]').click();
    expect(await page.locator('[data-last-report]').getAttribute('data-last-report')).toBe(report.id);
  });

  it('stores nothing when stopped in the middle of a test, and stops the camera', async () => {
    const { page, watch } = await startCheck();
    await expect.poll(() => step(page)).toBe(0);
    for (let i = 0; i < 5; i++) await page.locator('[data-answer="skip"]').click();
    await page.locator('video[data-playing="true"]').waitFor();
    await page.locator('[data-stop]').click();
    await page.locator('[data-start-check]').waitFor();
    expect(await watch.tracksEnded()).toBe(true);
    expect(await watch.contextsClosed()).toBe(true);
    expect(await stored(page)).toEqual([]);
  });

  it('stops the microphone when the user leaves for another page', async () => {
    const { page, watch } = await startCheck();
    await expect.poll(() => step(page)).toBe(0);
    for (let i = 0; i < 4; i++) await page.locator('[data-answer="skip"]').click();
    await page.locator('[data-heard="true"]').waitFor();
    await page.locator('[data-nav="overview"]').click();
    await expect.poll(() => watch.tracksEnded()).toBe(true);
    await expect.poll(() => watch.contextsClosed()).toBe(true);
  });

  it.each([
    { width: 1024, height: 640 },
    { width: 1366, height: 850 },
  ])('shows every key of the keyboard test inside its panel at $width × $height, and nothing scrolls sideways', async (viewport) => {
    const { page } = await startCheck({}, { viewport });
    await expect.poll(() => step(page)).toBe(0);
    await page.locator('[data-answer="skip"]').click();
    await page.locator('[data-key-count]').waitFor();
    const fit = await page.evaluate(() => {
      const panel = document.querySelector('[data-flow-step] .panel')!.getBoundingClientRect();
      const outside = [...document.querySelectorAll('[data-key]')].filter((key) => {
        const r = key.getBoundingClientRect();
        return r.left < panel.left || r.right > panel.right || r.top < panel.top || r.bottom > panel.bottom;
      });
      const sideways = [document.scrollingElement!, ...document.querySelectorAll('.content, [data-flow-step] *')].filter(
        (el) => el.scrollWidth > el.clientWidth && getComputedStyle(el).overflowX !== 'visible',
      );
      return { outside: outside.map((k) => k.getAttribute('data-key')), sideways: sideways.map((el) => el.className || el.tagName) };
    });
    expect(fit).toEqual({ outside: [], sideways: [] });
  });

  it('joins the running measurement when the user leaves and starts again', async () => {
    const { page } = await startCheck({ delays: { run_benchmarks: 4000 } });
    await page.locator('[data-nav="overview"]').click();
    await page.locator('[data-nav="deep"]').click();
    await page.locator('[data-start-check]').click();
    await expect.poll(() => step(page)).toBe(0);
    expect(await calls(page, 'run_benchmarks')).toBe(1);
    expect(await calls(page, 'hardware_details')).toBe(3);
  });

  it('still reaches the tests and a report when every reading fails', async () => {
    const reject = Object.fromEntries(
      ['hardware_details', 'security_checks', 'software_updates', 'win_extra', 'system_crashes', 'run_benchmarks'].map((n) => [n, 'failed']),
    );
    const { page } = await startCheck({ reject });
    await expect.poll(() => step(page)).toBe(0);
    expect(await page.locator('[data-try]').count()).toBe(6);
    for (let i = 0; i < 6; i++) await page.locator('[data-answer="skip"]').click();
    await page.locator('[data-purpose="deep"]').click();
    await page.locator('[data-report]').waitFor();
    const [report] = await stored(page);
    expect(report.details.disk_health).toBe('unknown');
    expect(report.bench).toEqual({ disk_write_mbs: null, disk_read_mbs: null, cpu_single: null, cpu_multi: null, threads: 0, cpu_sustain_pct: null });
  });
});

describe('the guided check by keyboard alone', () => {
  const focused = (page: Page) => page.evaluate(() => {
    const el = document.activeElement as HTMLElement | null;
    return el && el !== document.body ? (el.dataset.answer ?? el.textContent ?? el.tagName) : 'body';
  });

  it.each([
    { locale: 'en-US', start: 'Start color test', again: 'See the colors again', out: 'Pointer not working? Ctrl + Enter: Passed · Ctrl + Esc: Stop check' },
    { locale: 'vi-VN', start: 'Bắt đầu thử màu', again: 'Xem lại các màu', out: 'Chuột hỏng? Ctrl + Enter: Đạt · Ctrl + Esc: Dừng kiểm tra' },
  ])('puts the focus on each step\'s first control and offers a way out of the keyboard test ($locale)', async ({ locale, start, again, out }) => {
    const { page } = await startCheck({}, { locale });
    await expect.poll(() => step(page)).toBe(0);
    await expect.poll(() => focused(page)).toBe(start);
    await page.keyboard.press('Enter');
    await page.locator('[data-colour-overlay]').waitFor();
    await page.keyboard.press('Escape');
    await page.locator('[data-colour-overlay]').waitFor({ state: 'detached' });
    // Back on the test: three Tabs to Passed, not the whole page.
    await expect.poll(() => focused(page)).toBe(again);
    for (let i = 0; i < 3; i++) await page.keyboard.press('Tab');
    expect(await focused(page)).toBe('pass');
    await page.keyboard.press('Enter');
    await page.locator('[data-key-count]').waitFor();
    expect(await page.locator('[data-way-out]').textContent()).toBe(out);
    await page.keyboard.press('KeyA');
    await page.keyboard.press('Control+Enter');
    await expect.poll(() => step(page)).toBe(2);
    await expect.poll(() => focused(page)).toBe('skip');
    await page.keyboard.press('Enter');
    await expect.poll(() => step(page)).toBe(3);
    expect(await focused(page)).not.toBe('body');
  });

  it('stops the check from the keyboard test with Ctrl + Esc, storing nothing', async () => {
    const { page } = await startCheck();
    await expect.poll(() => step(page)).toBe(0);
    await page.locator('[data-answer="skip"]').click();
    await page.locator('[data-key-count]').waitFor();
    await page.keyboard.press('Control+Escape');
    await page.locator('[data-start-check]').waitFor();
    expect(await stored(page)).toEqual([]);
  });
});

describe('the locks, security and crashes pages', () => {
  it('show this computer\'s facts from the Windows answers', async () => {
    const page = await h.newPage();
    await mockBridge(page);
    await page.goto(h.url() + '/');
    await page.locator('[data-nav="security"]').click();
    await page.getByText('No signs of tampering').waitFor();
    expect(await page.locator('[data-check-row]').evaluateAll((rows) => rows.map((r) => r.getAttribute('data-check-row')))).toEqual(['bitlocker', 'defender', 'firewall', 'entra_ad', 'os']);
    expect(await page.locator('[data-mdm]').getAttribute('data-mdm')).toBe('clean');
    await page.getByRole('button', { name: 'Open warranty lookup' }).click();
    await expect.poll(async () => (await bridgeCalls(page)).find((c) => c.name === 'host.opener.open_url')?.args).toEqual({ url: 'https://pcsupport.lenovo.com/warrantylookup' });
    await page.locator('[data-nav="crashes"]').click();
    expect(await page.locator('[data-verdict]').textContent()).toBe('Blue screen (BSOD): 2 times');
  });

  it.each([
    { width: 1024, height: 640 },
    { width: 1366, height: 850 },
  ])('keeps the words of the operating system row together at $width × $height', async (viewport) => {
    const device = { ...windowsAnswers().device_info as object, os_version: 'Debian GNU/Linux 12 (bookworm) 6.1.0-28-amd64 x86_64' };
    const page = await h.newPage({ viewport });
    await mockBridge(page, { answers: { ...windowsAnswers(), device_info: device } });
    await page.goto(h.url() + '/');
    await page.locator('[data-nav="security"]').click();
    const row = page.locator('[data-check-row="os"]');
    await row.waitFor();
    // Line boxes of each text of the row: the label and caption on one line each, the value on few.
    const lines = await row.evaluate((el) =>
      [...el.querySelectorAll('span')].filter((s) => s.childElementCount === 0 || s.querySelector('svg')).map((s) => {
        const range = document.createRange();
        range.selectNodeContents(s);
        const tops = new Set([...range.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.top)));
        return [s.textContent, tops.size];
      }),
    );
    expect(lines).toEqual([
      ['Operating system', 1],
      ['Running version', 1],
      [device.os_version, expect.any(Number)],
    ]);
    expect(lines[2][1]).toBeLessThanOrEqual(3);
  });

  it('copies the full serial from a click', async () => {
    const page = await h.newPage({ permissions: ['clipboard-read', 'clipboard-write'] });
    await mockBridge(page, { delays: { full_serial: 300 } });
    await page.goto(h.url() + '/');
    await page.locator('[data-nav="security"]').click();
    await page.getByRole('button', { name: 'Copy serial' }).click();
    await page.locator('[data-copied="true"]').waitFor();
    expect(await page.evaluate(() => navigator.clipboard.readText())).toBe('PF3KX27QZ');
  });
});
