import { describe, expect, it } from 'vitest';
import type { BrowserContextOptions, Page } from 'playwright-core';
import { advance, installPausedClock, pauseClock, runUntil } from './fake-clock';
import { checkedPagesPerFile } from './harness';
import { bridgeCalls, mockBridge, windowsAnswers } from './mock-bridge';
import { pixelDifference } from './pixels';
import { enTexts } from '../../src/i18n/en-texts';

const h = checkedPagesPerFile();

async function open(path = '/', options: BrowserContextOptions = {}, prepare?: (p: Page) => Promise<void>) {
  const page = await h.newPage(options);
  await prepare?.(page);
  await page.goto(h.url() + path);
  return page;
}

const waitTitle = (page: Page, text: string) =>
  page.locator('.topbar .ttl').filter({ hasText: new RegExp(`^${text.replace(/[()]/g, '\\$&')}$`) }).waitFor();
const TEXT_KEYS = new Set(Object.keys(enTexts));

interface RecordedTexts {
  shownTexts: string[];
}

// Runs in the page before its scripts: keeps every text that enters the document.
function recordTexts() {
  const shown: string[] = [];
  (window as unknown as RecordedTexts).shownTexts = shown;
  const keep = (node: Node) => {
    if (node.nodeType === Node.TEXT_NODE) shown.push((node as Text).data.trim());
    node.childNodes.forEach(keep);
  };
  new MutationObserver((changes) => {
    for (const change of changes) {
      if (change.type === 'characterData') keep(change.target);
      change.addedNodes.forEach(keep);
    }
  }).observe(document, { subtree: true, childList: true, characterData: true });
}

const navItems = (page: Page) => page.locator('.side [data-nav]').evaluateAll((els) => els.map((e) => e.getAttribute('data-nav')));

describe('shell in sample mode', () => {
  it.each([
    { query: '', mobile: false },
    { query: '?platform=android', mobile: true },
    { query: '?platform=ios', mobile: true },
    { query: '?platform=ipad', mobile: true },
  ])('renders for "$query"', async ({ query, mobile }) => {
    const page = await open(`/${query}`);
    await waitTitle(page, 'Overview');
    const wanted = mobile
      ? ['overview', 'deep', 'specs', 'remote', 'reports', 'assistant', 'settings']
      : ['overview', 'deep', 'specs', 'security', 'storage', 'crashes', 'iosdev', 'vrdev', 'stock', 'remote', 'reports', 'assistant', 'settings'];
    await expect.poll(() => navItems(page)).toEqual(wanted);
    // The Mac look follows the sample device, which answers after the first paint.
    await expect.poll(() => page.locator('.app').getAttribute('class')).toContain(mobile ? 'mobile' : 'mac');
  });

  it('switches language, sets html lang and keeps it after a reload', async () => {
    const page = await open('/', { locale: 'vi-VN' });
    await waitTitle(page, 'Tổng quan');
    expect(await page.locator('html').getAttribute('lang')).toBe('vi');
    await page.locator('[data-nav="settings"]').click();
    await page.getByRole('radio', { name: 'English' }).click();
    await waitTitle(page, 'Settings');
    expect(await page.locator('html').getAttribute('lang')).toBe('en');
    expect(await page.locator('[data-nav="overview"]').textContent()).toContain('Overview');
    await page.reload();
    await waitTitle(page, 'Overview');
    expect(await page.locator('html').getAttribute('lang')).toBe('en');
  });

  it.each([
    { locale: 'en-US', title: 'Overview', own: 'en-texts', other: 'vi-texts' },
    { locale: 'vi-VN', title: 'Tổng quan', own: 'vi-texts', other: 'en-texts' },
  ])('in $locale loads its own language alone and never shows a text key', async ({ locale, title, own, other }) => {
    const scripts: string[] = [];
    const page = await open('/', { locale }, async (p) => {
      p.on('request', (r) => {
        if (r.resourceType() === 'script') scripts.push(new URL(r.url()).pathname);
      });
      await p.addInitScript(recordTexts);
    });
    await waitTitle(page, title);
    // The other pages' code loads in idle time; the other language's texts stay out all the same.
    await expect.poll(() => scripts.some((path) => path.includes('/settings-page-'))).toBe(true);
    expect(scripts.filter((path) => path.includes(`/${own}-`))).toHaveLength(1);
    expect(scripts.filter((path) => path.includes(`/${other}-`))).toEqual([]);
    const shown = await page.evaluate(() => (window as unknown as RecordedTexts).shownTexts);
    expect(shown.length).toBeGreaterThan(20);
    expect(shown.filter((text) => TEXT_KEYS.has(text))).toEqual([]);
  });

  it('follows the system dark scheme, also when it changes', async () => {
    const page = await open('/', { colorScheme: 'dark' });
    const theme = () => page.locator('html').getAttribute('data-theme');
    await expect.poll(theme).toBe('dark');
    await page.emulateMedia({ colorScheme: 'light' });
    await expect.poll(theme).toBe('light');
    await page.locator('[data-nav="settings"]').click();
    await page.getByRole('radio', { name: 'Dark' }).click();
    await page.emulateMedia({ colorScheme: 'light' });
    await expect.poll(theme).toBe('dark');
  });

  it.each(['light', 'dark'] as const)('fills the selected tab pill with the accent and white text in the %s theme', async (scheme) => {
    const page = await open('/', { colorScheme: scheme });
    await waitTitle(page, 'Overview');
    await expect.poll(() => page.locator('html').getAttribute('data-theme')).toBe(scheme);
    const look = await page.locator('.tabs-pill button.on').evaluate((el) => {
      const style = getComputedStyle(el);
      return [style.backgroundColor, style.color];
    });
    expect(look).toEqual(['rgb(21, 128, 61)', 'rgb(255, 255, 255)']);
  });

  it("draws the cards' painted-once shadow as the plain box-shadow would", async () => {
    const page = await open('/', {}, (p) => p.clock.install());
    await page.locator('[data-card="verdict"]').waitFor();
    await pauseClock(page);
    expect(await page.locator('html').getAttribute('data-glass-shadow')).toBe('');
    // Only the card's box and its shadow are compared, not text that may still change its font.
    await page.addStyleTag({ content: '[data-card="verdict"] > * { visibility: hidden }' });
    const box = (await page.locator('[data-card="verdict"]').boundingBox())!;
    const clip = { x: box.x - 30, y: box.y - 20, width: box.width + 60, height: box.height + 40 };
    const painted = await page.screenshot({ clip });
    await page.evaluate(() => document.documentElement.removeAttribute('data-glass-shadow'));
    const plain = await page.screenshot({ clip });
    const { max: worst } = await pixelDifference(page, painted, plain);
    // Blur implementations round differently; a misplaced or missing shadow differs by far more.
    expect(worst).toBeLessThanOrEqual(6);
  });

  it('goes back and forward through visited pages', async () => {
    const page = await open('/');
    const back = page.getByRole('button', { name: 'Back' });
    const fwd = page.getByRole('button', { name: 'Forward' });
    await waitTitle(page, 'Overview');
    expect(await back.isDisabled()).toBe(true);
    await page.locator('[data-nav="storage"]').click();
    await page.locator('[data-nav="reports"]').click();
    await waitTitle(page, 'Reports & sharing');
    await back.click();
    await waitTitle(page, 'Storage & USB');
    expect(await page.locator('[data-nav="storage"]').getAttribute('aria-current')).toBe('page');
    await back.click();
    await waitTitle(page, 'Overview');
    expect(await back.isDisabled()).toBe(true);
    await fwd.click();
    await fwd.click();
    await waitTitle(page, 'Reports & sharing');
    expect(await fwd.isDisabled()).toBe(true);
  });

  it('shows the plugged headset from the plug query and drops the notice after 15 s', async () => {
    const page = await open('/?plug', {}, installPausedClock);
    const notice = page.getByTestId('device-notice');
    await waitTitle(page, 'Overview');
    const shownAt = await runUntil(page, async () => (await notice.count()) > 0, 20_000);
    expect(await page.evaluate(() => performance.now())).toBeGreaterThanOrEqual(5_000);
    expect(shownAt).toBeGreaterThan(0);
    expect(await notice.textContent()).toContain('Meta Quest 3');
    await advance(page, 14_500);
    expect(await notice.count()).toBe(1);
    await advance(page, 1_000);
    expect(await notice.count()).toBe(0);
  });
});

const START_COMMANDS = [
  'device_info',
  'security_checks',
  'deep_info',
  'hardware_details',
  'win_extra',
  'system_crashes',
  'list_apps',
  'startup_items',
];

describe('shell with the host bridge', () => {
  it('starts the eight root commands in order, then live and cable polling', async () => {
    const page = await open('/', {}, (p) => mockBridge(p));
    await waitTitle(page, 'Overview');
    const calls = (await bridgeCalls(page)).map((c) => c.name);
    expect(calls.filter((c) => START_COMMANDS.includes(c))).toEqual(START_COMMANDS);
    expect(calls.indexOf('live_stats')).toBeGreaterThan(calls.indexOf('startup_items'));
    expect(calls).toContain('live_stats');
    expect(calls).toContain('cable_peek');
    expect(await page.locator('[data-nav="crashes"] .bdg').textContent()).toBe('2');
  });

  it('a rejected command leaves its part empty without a page error', async () => {
    const page = await open('/', {}, (p) => mockBridge(p, { reject: { device_info: 'no answer', system_crashes: 'scan failed', security_checks: 'no tool' } }));
    await expect.poll(async () => (await bridgeCalls(page)).length).toBeGreaterThan(8);
    await page.locator('[data-nav="crashes"]').click();
    await waitTitle(page, 'Stability & performance');
    expect(await page.locator('.side .bdg').count()).toBe(0);
  });

  it('the refresh button runs the eight commands again and a later success fills what failed', async () => {
    const crashes = windowsAnswers().system_crashes;
    const page = await open('/', {}, (p) => mockBridge(p, { sequences: { system_crashes: [{ reject: 'event log busy' }, crashes] } }));
    await waitTitle(page, 'Overview');
    await expect.poll(async () => (await bridgeCalls(page)).filter((c) => c.name === 'startup_items').length).toBe(1);
    expect(await page.locator('.side .bdg').count()).toBe(0);
    await page.getByRole('button', { name: 'Refresh' }).click();
    await page.locator('[data-nav="crashes"] .bdg').filter({ hasText: '2' }).waitFor();
    const calls = (await bridgeCalls(page)).map((c) => c.name);
    for (const name of START_COMMANDS) expect(calls.filter((c) => c === name)).toHaveLength(2);
  });

  it('raises a notice only for a device plugged after the first answer', async () => {
    const phone = { id: 'ios:0001', kind: 'ios', name: 'iPhone / iPad' };
    const page = await open('/', {}, async (p) => {
      await installPausedClock(p);
      await mockBridge(p, { sequences: { cable_peek: [[phone], [phone], [phone, { id: 'and:q', kind: 'vr', name: 'Meta Quest 3' }]] } });
    });
    const notice = page.getByTestId('device-notice');
    await waitTitle(page, 'Overview');
    const shownAt = await runUntil(page, async () => (await notice.count()) > 0, 12_000);
    expect(shownAt).toBeGreaterThanOrEqual(4_000);
    expect(await notice.textContent()).toContain('Meta Quest 3');
    await notice.getByRole('button', { name: 'View' }).click();
    await waitTitle(page, 'VR headsets (Meta Quest)');
    expect(await notice.count()).toBe(0);
  });

  it('on a phone opens the sidebar as a drawer and polls neither live nor cable', async () => {
    const iphone = 'Mozilla/5.0 (iPhone; CPU iPhone OS 18_2 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Mobile/15E148';
    const device = { ...(windowsAnswers().device_info as object), platform: 'ios', model: 'iPhone 16 Pro', battery: null };
    const page = await open('/', { userAgent: iphone, viewport: { width: 420, height: 800 } }, (p) => mockBridge(p, { answers: { device_info: device } }));
    const frame = page.locator('.app');
    await waitTitle(page, 'Overview');
    await page.getByRole('button', { name: 'Menu' }).click();
    await expect.poll(() => frame.getAttribute('class')).toContain('menu-open');
    await page.locator('[data-nav="remote"]').click();
    await waitTitle(page, 'Remote check');
    expect(await frame.getAttribute('class')).not.toContain('menu-open');
    const calls = (await bridgeCalls(page)).map((c) => c.name);
    expect(calls).not.toContain('live_stats');
    expect(calls).not.toContain('cable_peek');
  });
});
