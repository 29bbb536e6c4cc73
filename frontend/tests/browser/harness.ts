import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, afterEach, beforeAll, expect } from 'vitest';
import { chromium, type Browser, type BrowserContext, type BrowserContextOptions, type Page } from 'playwright-core';
import { serveFolder, type StaticServer } from './static-server';

const DIST = fileURLToPath(new URL('../../dist', import.meta.url));

const CHROMIUM_ARGS = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
];

export interface Harness {
  url: string;
  /** A page in a fresh context; its faults are checked by `expectClean`. */
  newPage(options?: BrowserContextOptions): Promise<Page>;
  /** Page errors, failed loads and requests that left loopback, per page. */
  faults(page: Page): string[];
  close(): Promise<void>;
}

const LOOPBACK = /^(127\.\d+\.\d+\.\d+|localhost|\[::1\])$/;

const expectedFailures = new WeakMap<Page, RegExp>();

/** Failure answers from addresses matching `pattern` are what the test asks for, not faults of the page. */
export function expectFailedResponses(page: Page, pattern: RegExp): void {
  expectedFailures.set(page, pattern);
}

async function watch(context: BrowserContext, page: Page, faults: string[]): Promise<void> {
  page.on('pageerror', (e) => faults.push(`page error: ${e.message}`));
  page.on('response', (r) => {
    if (r.status() >= 400 && !expectedFailures.get(page)?.test(r.url())) faults.push(`HTTP ${r.status()} ${r.url()}`);
  });
  await context.route('**/*', (route) => {
    const url = new URL(route.request().url());
    if (url.protocol === 'data:' || url.protocol === 'blob:' || LOOPBACK.test(url.hostname)) return route.continue();
    faults.push(`left loopback: ${url.href}`);
    return route.abort();
  });
}

/** Chromium's own camera and microphone (a test pattern and a beep), granted without asking. */
export const FAKE_MEDIA = ['--use-fake-device-for-media-stream', '--use-fake-ui-for-media-stream'];

/** Serves the built front end on 127.0.0.1 and starts Debian's Chromium, with `extraArgs` added. */
export async function startHarness(extraArgs: string[] = []): Promise<Harness> {
  if (!existsSync(join(DIST, 'index.html'))) throw new Error('frontend/dist is missing: run `npm run build` first');
  const server: StaticServer = await serveFolder(DIST);
  const profile = mkdtempSync(join(tmpdir(), 'tarnel-chromium-'));
  const browser: Browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: [...CHROMIUM_ARGS, ...extraArgs, `--disk-cache-dir=${join(profile, 'cache')}`],
    env: { ...process.env, HOME: profile, XDG_CONFIG_HOME: profile, XDG_CACHE_HOME: profile },
  });
  const faultsByPage = new Map<Page, string[]>();
  return {
    url: server.url,
    async newPage(options = {}) {
      const context = await browser.newContext({ viewport: { width: 1100, height: 720 }, ...options });
      const page = await context.newPage();
      const faults: string[] = [];
      faultsByPage.set(page, faults);
      await watch(context, page, faults);
      return page;
    },
    faults: (page) => faultsByPage.get(page) ?? [],
    async close() {
      await browser.close();
      await server.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

export interface CheckedPages {
  /** A page in a fresh context, checked for faults and closed after the test. */
  newPage(options?: BrowserContextOptions): Promise<Page>;
  url(): string;
}

/** One harness for a test file; every page it opens must end its test without faults. */
export function checkedPagesPerFile(extraArgs: string[] = []): CheckedPages {
  let h: Harness;
  const pages: Page[] = [];
  beforeAll(async () => {
    h = await startHarness(extraArgs);
  });
  afterAll(async () => {
    await h?.close();
  });
  afterEach(async () => {
    for (const page of pages.splice(0)) {
      expect(h.faults(page)).toEqual([]);
      await page.context().close();
    }
  });
  return {
    async newPage(options) {
      const page = await h.newPage(options);
      pages.push(page);
      return page;
    },
    url: () => h.url,
  };
}
