import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { advance, pauseClock, runUntil } from './fake-clock';
import { startHarness, type Harness } from './harness';
import { bridgeCalls, mockBridge, windowsAnswers } from './mock-bridge';

let h: Harness;
beforeAll(async () => {
  h = await startHarness();
});
afterAll(async () => {
  await h?.close();
});

const LIVE_EVERY_MS = 2_000;
const base = windowsAnswers().live_stats as Record<string, unknown>;
// Whole processor shares, so the big value reads back exactly; the last answer repeats.
const SAMPLES = [11, 23, 37, 42, 58, 64, 71, 86].map((cpu, i) => ({ ...base, cpu_pct: cpu, mem_used_gb: 4 + i, net_down_mbps: 1 + i, net_up_mbps: 0.5 }));

const card = (page: Page, name: string) => page.locator(`[data-card="${name}"]`);
/** Points of each line drawn in a chart card. */
const points = (page: Page, name: string) =>
  card(page, name)
    .locator('canvas.line-chart')
    .evaluateAll((charts) => charts.flatMap((c) => (c as HTMLElement).dataset.points!.split(' ').filter(Boolean).map(Number)));
const liveCalls = async (page: Page) => (await bridgeCalls(page)).filter((c) => c.name === 'live_stats').length;

describe('live monitor', () => {
  it('is reached from the overview tabs and its charts grow with each live sample', async () => {
    const page = await h.newPage({ locale: 'en-US' });
    await page.clock.install();
    await mockBridge(page, { sequences: { live_stats: SAMPLES } });
    await page.goto(h.url);
    await page.locator('.topbar .ttl').filter({ hasText: /^Overview$/ }).waitFor();

    await page.locator('.tabs-pill [data-tab="monitor"]').click();
    await page.getByRole('heading', { level: 1, name: 'Live monitor' }).waitFor();
    expect(await page.locator('.topbar .ttl').innerText()).toBe('Overview');
    expect(await page.locator('[data-tab="monitor"]').getAttribute('aria-current')).toBe('page');
    expect(await page.locator('[data-nav="overview"]').getAttribute('aria-current')).toBe('page');

    await pauseClock(page);
    await runUntil(page, async () => (await points(page, 'cpu')).length > 0, 4 * LIVE_EVERY_MS);
    const start = (await points(page, 'cpu'))[0];
    expect(start).toBeGreaterThanOrEqual(2);
    for (let n = start + 1; n <= start + 4; n++) {
      await advance(page, LIVE_EVERY_MS);
      await expect.poll(() => points(page, 'cpu')).toEqual([n]);
      expect(await points(page, 'ram')).toEqual([n]);
      expect(await points(page, 'net')).toEqual([n, n]);
      expect(await liveCalls(page)).toBe(n);
      expect(await card(page, 'cpu').locator('.bignum').innerText()).toBe(`${SAMPLES[Math.min(n, SAMPLES.length) - 1].cpu_pct}%`);
    }

    await page.locator('.tabs-pill [data-tab="overview"]').click();
    await page.locator('[data-card="verdict"]').waitFor();
    expect(h.faults(page)).toEqual([]);
    await page.context().close();
  });
});
