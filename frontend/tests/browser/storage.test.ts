import { describe, expect, it } from 'vitest';
import type { BrowserContextOptions, Locator, Page } from 'playwright-core';
import { checkedPagesPerFile } from './harness';
import { bridgeCalls, mockBridge, WINDOWS_AGENT, windowsAnswers, type MockBridgeOptions } from './mock-bridge';

const h = checkedPagesPerFile();
const fixtures = windowsAnswers();
const SCAN = fixtures.storage_scan as { large_files: { path: string }[] };
const APPS = fixtures.list_apps as { id: string; name: string }[];


/** The Windows answers through the fake bridge, in English; `nav` picks the sidebar item. */
async function open(nav: 'storage' | 'crashes', options?: MockBridgeOptions, context: BrowserContextOptions = {}): Promise<Page> {
  const page = await h.newPage({ locale: 'en-US', ...context });
  if (options) await mockBridge(page, options);
  await page.goto(h.url());
  await page.locator(`[data-nav="${nav}"]`).click();
  return page;
}

const part = (page: Page, id: string) => page.locator(`#part-${id}`);
const unfold = (page: Page, id: string, label: string) => part(page, id).getByRole('button', { name: `Show ${label}` }).click();
const calls = async (page: Page, name: string) => (await bridgeCalls(page)).filter((c) => c.name === name).map((c) => c.args);
const texts = (list: Locator) => list.evaluateAll((els) => els.map((e) => (e as HTMLElement).innerText.trim()));
const legend = (page: Page) =>
  part(page, 'storage').locator('[data-category]').evaluateAll((els) =>
    els.map((e) => [e.getAttribute('data-category'), e.querySelector('[data-size]')?.textContent]),
  );

describe('storage page', () => {
  it('scans on request and shows the categories, "other" and the free space', async () => {
    const page = await open('storage', {});
    const storage = part(page, 'storage');
    await storage.getByRole('heading', { name: 'Storage & apps' }).waitFor();
    expect(await storage.locator('[data-usage="none"]').innerText()).toContain('Scan to see what\'s taking space');
    expect(await calls(page, 'storage_scan')).toEqual([]);

    await storage.locator('[data-scan]').click();
    await storage.locator('[data-usage="scan"]').waitFor();
    expect(await calls(page, 'storage_scan')).toEqual([null]);
    expect(await legend(page)).toEqual([
      ['apps', '48.2 GB'],
      ['temp', '3.1 GB'],
      ['downloads', '21.5 GB'],
      ['desktop', '1.9 GB'],
      ['documents', '≥ 36.5 GB'],
      ['trash', '812 MB'],
      ['other', '195.6 GB'],
      ['free', '203.4 GB'],
    ]);
    expect(await storage.locator('[data-segment]').count()).toBe(7);
    expect(await storage.locator('[data-segment="apps"]').getAttribute('title')).toBe('Apps');
    expect(await storage.locator('.pghead').innerText()).toContain('307.7 GB used of 511.1 GB · 203.4 GB free');
    expect(await storage.locator('[data-scan]').innerText()).toBe('Scan again');
  });

  it('opens the system\'s storage settings and the trash, nothing else', async () => {
    const page = await open('storage', {}, { userAgent: WINDOWS_AGENT });
    await part(page, 'storage').locator('[data-open="storage"]').click();
    await part(page, 'storage').locator('[data-open="trash"]').click();
    await expect.poll(() => calls(page, 'open_system')).toEqual([{ target: 'storage' }, { target: 'trash' }]);
  });

  it('shows the scan under way with a disabled button', async () => {
    const page = await open('storage', { delays: { storage_scan: 20_000 } });
    const storage = part(page, 'storage');
    await storage.locator('[data-scan]').click();
    await storage.locator('[data-scan]', { hasText: 'Scanning…' }).waitFor();
    expect(await storage.locator('[data-scan]').isDisabled()).toBe(true);
    expect(await storage.locator('[data-usage="none"]').innerText()).toContain('…');
    expect(await storage.locator('[data-usage="none"]').innerText()).toContain('Counting sizes');
  });

  it('a failed scan after a good one clears both storage pages', async () => {
    const page = await open('storage', { sequences: { storage_scan: [SCAN, { reject: 'io' }] } });
    const storage = part(page, 'storage');
    await unfold(page, 'large', 'large files');
    await storage.locator('[data-scan]').click();
    await part(page, 'large').locator('[data-file]').first().waitFor();
    await storage.locator('[data-scan]', { hasText: 'Scan again' }).click();
    await storage.locator('[data-usage="none"]').waitFor();
    expect(await storage.locator('[data-scan]').innerText()).toBe('Scan storage');
    expect(await part(page, 'large').locator('[data-files="none"]').innerText()).toBe('Click Scan storage to find large files (read-only).');
    expect(await part(page, 'large').locator('.pghead').innerText()).toContain('Not scanned yet');
  });
});

describe('large files page', () => {
  it('filters by threshold and reveals the chosen file by its scan path', async () => {
    const page = await open('storage', {});
    await unfold(page, 'large', 'large files');
    const large = part(page, 'large');
    expect(await large.locator('[data-scan]').count()).toBe(0);
    expect(await large.locator('[data-files="none"]').innerText()).toBe('Click Scan storage to find large files (read-only).');
    await part(page, 'storage').locator('[data-scan]').click();
    await large.locator('[data-file]').first().waitFor();

    expect(await texts(large.locator('[data-threshold]'))).toEqual(['300 MB', '1 GB', '5 GB']);
    expect(await large.locator('[data-sum]').innerText()).toBe('2 files · 8 GB');
    expect(await large.locator('[data-file] [data-sub]').first().innerText()).toMatch(/^C:\\Users\\lan\\Downloads · .*2024/);
    await large.locator('[data-threshold="5000"]').click();
    expect(await large.locator('[data-file]').evaluateAll((els) => els.map((e) => e.getAttribute('data-file')))).toEqual([
      'Win11_23H2_Vietnamese_x64.iso',
    ]);
    expect(await large.locator('[data-threshold="5000"]').getAttribute('aria-pressed')).toBe('true');

    await large.locator('[data-file] [data-reveal]').click();
    await expect.poll(() => calls(page, 'reveal_file')).toEqual([{ path: SCAN.large_files[0].path }]);
  });

  it('says so when no file passes the threshold and when a file has no time', async () => {
    const scan = { ...SCAN, large_files: [{ path: 'C:\\Users\\lan\\Desktop\\a.bin', name: 'a.bin', bytes: 400_000_000, modified: null }] };
    const page = await open('storage', { answers: { storage_scan: scan } });
    await unfold(page, 'large', 'large files');
    await part(page, 'storage').locator('[data-scan]').click();
    const large = part(page, 'large');
    expect(await large.locator('[data-file] [data-sub]').innerText()).toBe('C:\\Users\\lan\\Desktop');
    await large.locator('[data-threshold="1000"]').click();
    expect(await large.locator('[data-none]').innerText()).toBe('No files larger than this.');
    expect(await large.locator('[data-sum]').innerText()).toBe('0 files · 0 KB');
  });
});

describe('apps page', () => {
  const order = (page: Page) => part(page, 'apps').locator('[data-app]').evaluateAll((els) => els.map((e) => e.getAttribute('data-app')));

  it('lists by size or name, shows the selection and opens the system\'s apps settings', async () => {
    const page = await open('storage', {});
    await unfold(page, 'apps', 'apps');
    const apps = part(page, 'apps');
    await apps.locator('[data-app]').first().waitFor();
    expect(await order(page)).toEqual(['VLC media player', '{1A2B}', '{LENOVO-VANTAGE}', '{90160000-008C-0000-1000-0000000FF1CE}', '7-Zip', '{ZOOM}']);
    expect(await apps.locator('.pghead').innerText()).toContain('6 apps · 362 MB');
    expect(await apps.locator('[data-app="{ZOOM}"] [data-size]').innerText()).toBe('–');
    await apps.locator('[data-sort]').selectOption('name');
    expect(await order(page)).toEqual(['7-Zip', '{1A2B}', '{LENOVO-VANTAGE}', '{90160000-008C-0000-1000-0000000FF1CE}', 'VLC media player', '{ZOOM}']);

    await apps.locator('[data-app="{90160000-008C-0000-1000-0000000FF1CE}"]').click();
    expect(await apps.locator('[data-detail]').innerText()).toContain("System app · can't remove");
    expect(await apps.locator('[data-open="apps"]').count()).toBe(0);
    await apps.locator('[data-app="{1A2B}"]').click();
    expect(await apps.locator('[data-detail]').innerText()).toContain('v131.0.6778.86 · Google LLC');
    await apps.locator('[data-open="apps"]').click();
    await expect.poll(() => calls(page, 'open_system')).toEqual([{ target: 'apps' }]);
  });

  it('keeps the selection across a refresh and says it could not check when a refresh fails', async () => {
    const fewer = APPS.filter((a) => a.id !== '7-Zip');
    const page = await open('storage', { sequences: { list_apps: [APPS, fewer, { reject: 'failed' }] } });
    await unfold(page, 'apps', 'apps');
    const apps = part(page, 'apps');
    await apps.locator('[data-app="{1A2B}"]').click();
    await apps.locator('[data-refresh]').click();
    await expect.poll(() => order(page).then((ids) => ids.length)).toBe(5);
    expect(await apps.locator('[data-detail]').getAttribute('data-detail')).toBe('{1A2B}');
    await apps.locator('[data-refresh]').click();
    await apps.locator('[data-apps="unread"]').waitFor();
    expect(await apps.locator('[data-apps="unread"]').innerText()).toBe("This couldn't be read on this computer.");
    expect(await apps.locator('[data-apps="none"]').count()).toBe(0);
    expect(await apps.locator('[data-detail]').innerText()).toContain('Select an app');
    expect((await calls(page, 'list_apps')).length).toBe(3);
  });

  it('shows the loading line while the list is read', async () => {
    const page = await open('storage', { delays: { list_apps: 20_000 } });
    await unfold(page, 'apps', 'apps');
    expect(await part(page, 'apps').locator('[data-apps="loading"]').innerText()).toBe('Reading installed apps…');
  });
});

describe('startup page', () => {
  it('lists the entries in the order received and opens the startup settings', async () => {
    const page = await open('crashes', {});
    await unfold(page, 'startup', 'startup');
    const startup = part(page, 'startup');
    await startup.locator('[data-item]').first().waitFor();
    expect(await texts(startup.locator('[data-item]'))).toEqual([
      'SecurityHealth\nHKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run',
      'OneDrive\nHKU\\S-1-5-21-1004\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run',
      'Zoom\nStartup',
    ]);
    expect(await startup.locator('.pghead').innerText()).toContain('3 items at startup');
    await startup.locator('[data-open="startup"]').click();
    await expect.poll(() => calls(page, 'open_system')).toEqual([{ target: 'startup' }]);
  });

  it.each([
    { name: 'an empty answer', options: { answers: { startup_items: [] } } },
    { name: 'a failed call', options: { reject: { startup_items: 'failed' } } },
  ])('says it could not check, not that there is nothing, for $name', async ({ options }) => {
    const page = await open('crashes', options);
    await unfold(page, 'startup', 'startup');
    const startup = part(page, 'startup');
    await startup.locator('[data-unread]').waitFor();
    expect(await startup.locator('[data-unread]').innerText()).toBe("This couldn't be read on this computer.");
    expect(await startup.locator('[data-startup="none"]').count()).toBe(0);
    expect(await startup.locator('.pghead').innerText()).toContain("Couldn't check");
    expect(await startup.locator('[data-item]').count()).toBe(0);
    expect(await startup.innerText()).toContain('Slows down boot.');
  });
});

describe('in sample mode', () => {
  it('scans and shows every part of the storage item without a page error', async () => {
    const page = await open('storage');
    await part(page, 'storage').locator('[data-scan]').click();
    await part(page, 'storage').locator('[data-usage="scan"]').waitFor();
    await unfold(page, 'large', 'large files');
    await unfold(page, 'apps', 'apps');
    await part(page, 'apps').locator('[data-app]').first().waitFor();
  });
});
