import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import type { RenderedReport } from '../../src/share/render-report';
import { startFakeService, type FakeService } from '../support/fake-service.mjs';
import { shareRoutes, type ShareState } from '../support/share-routes.mjs';
import { startSpeedServer, type SpeedServer } from '../support/speed-server.mjs';
import { checkedPagesPerFile, FAKE_MEDIA } from './harness';
import { NOTHING_READ } from './linux-answers';
import { mockBridge, type MockBridgeOptions } from './mock-bridge';
import { routeService } from './service-pages';

const h = checkedPagesPerFile(FAKE_MEDIA);
let speed: SpeedServer;
let service: FakeService;
let share: ShareState;
beforeAll(async () => {
  speed = await startSpeedServer({ clamp: 2_000_000 });
  const routes = shareRoutes();
  share = routes.state;
  service = await startFakeService({ routes: routes.routes });
});
afterAll(async () => {
  await speed?.close();
  await service?.close();
});

// The guided check needs the computer's summary to start; every other command it or the shell asks fails.
const FAILING = ['security_checks', 'deep_info', 'hardware_details', 'win_extra', 'system_crashes', 'list_apps', 'startup_items', 'software_updates', 'run_benchmarks'];
const deviceWithoutBattery = { ...(NOTHING_READ.device_info as object), battery: null };

const CASES = [
  {
    name: 'the Linux answers, in English',
    locale: 'en-US',
    bridge: { answers: NOTHING_READ },
    headline: "Check incomplete, couldn't check: disk health, locks and management, crash log, drivers, security checks, Windows extras",
    clean: 'Device is in good shape, nothing to flag',
    notChecked: ['Couldn\'t check', 'Passed'],
    measured: ['battery'],
    // Drivers, crash log, security checks, Windows extras; the management checks have lines of their own.
    unread: 4,
  },
  {
    name: 'every root command failing, in Vietnamese',
    locale: 'vi-VN',
    bridge: { answers: { ...NOTHING_READ, device_info: deviceWithoutBattery }, reject: Object.fromEntries(FAILING.map((n) => [n, 'failed'])) },
    // A desktop without battery had its battery checked: it has none.
    headline: 'Kiểm tra chưa đủ, không đọc được: sức khoẻ ổ cứng, khoá máy và quản lý doanh nghiệp, nhật ký lỗi hệ thống, driver, kiểm tra bảo mật, thông tin Windows bổ sung',
    clean: 'Máy tốt, không có lỗi cần lưu ý',
    notChecked: ['Chưa kiểm tra được', 'Đạt'],
    measured: ['battery'],
    // Drivers, crash log, and the locks, security checks and Windows extras of which no line was read.
    unread: 5,
  },
];

async function runCheck(locale: string, bridge: MockBridgeOptions): Promise<Page> {
  const page = await h.newPage({ locale });
  await mockBridge(page, bridge);
  await routeService(page, service);
  await page.route(/\/__down\?/, async (route) => {
    const asked = new URL(route.request().url());
    return route.fulfill({ response: await route.fetch({ url: `${speed.url}${asked.pathname}${asked.search}` }) });
  });
  await page.goto(h.url() + '/');
  await page.locator('[data-nav="deep"]').click();
  await page.locator('[data-start-check]:not([disabled])').click();
  await expect.poll(async () => Number(await page.locator('[data-flow-step]').getAttribute('data-flow-step'))).toBe(0);
  return page;
}

const lineKeys = (page: Page, group: string) =>
  page.locator(`[data-group="${group}"] [data-line]`).evaluateAll((els) => els.map((e) => e.getAttribute('data-line')));

describe('a guided check whose sources could not be read', () => {
  it.each(CASES)('$name: says so in the steps, the headline, the groups and the shared report', async ({ locale, bridge, headline, clean, notChecked: [unreadText, passText], measured, unread }) => {
    const page = await runCheck(locale, bridge);
    for (const item of ['disk', 'lock', 'driver', 'crash']) {
      const row = page.locator(`[data-auto="${item}"]`);
      expect(await row.getAttribute('data-unread'), item).toBe('');
      expect(await row.innerText()).toContain(unreadText);
    }
    const tests = await page.locator('[data-try]').count();
    for (let i = 0; i < tests; i++) await page.locator('[data-answer="skip"]').click();
    await page.locator('[data-purpose="deep"]').click();
    await page.locator('[data-report]').waitFor();

    const heading = page.locator('[data-result-head] h1');
    expect(await heading.textContent()).toBe(headline);
    expect(await page.locator('[data-result-head] [data-partial]').count()).toBe(1);
    expect(await lineKeys(page, 'hw')).toEqual(measured);
    expect(await lineKeys(page, 'notChecked')).toEqual(expect.arrayContaining(['disk', 'driver', 'crashes']));
    expect(await page.locator('[data-group="notChecked"] [data-line="driver"]').innerText()).toContain(unreadText);

    await page.locator('[data-share-create]').click();
    await page.locator('[data-share-url]').waitFor();
    const shared = share.uploads.at(-1) as unknown as RenderedReport;
    expect(shared.title).toBe(headline);
    expect(shared.title).not.toContain(clean);
    expect(shared.scoreNote).toMatch(/^(Grade|Hạng) A /);
    const lines = shared.groups.flatMap((g) => g.items);
    expect(lines.filter((l) => l.text === passText)).toEqual([]);
    expect(shared.groups.at(-1)?.items.filter((l) => l.text === unreadText)).toHaveLength(unread);
    expect(shared.specs.flatMap((s) => s.rows).filter(([, value]) => value.includes('()'))).toEqual([]);
  });
});
