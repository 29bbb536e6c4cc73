import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { advance, pauseClock, runUntil } from './fake-clock';
import { checkedPagesPerFile } from './harness';
import { bridgeCalls, mockBridge, windowsAnswers, type MockBridgeOptions } from './mock-bridge';

const h = checkedPagesPerFile();

const SAMPLE_MS = 5_000;
const TEST_MS = 600_000;
const drain = { pct: 80, plugged: false, watts: 7, full_wh: 52 };
const plugged = { ...drain, plugged: true, watts: null };
const times = <T,>(n: number, item: T): T[] => Array.from({ length: n }, () => item);

const startButton = (page: Page) => page.getByRole('button', { name: 'Start test' });
const running = (page: Page) => page.locator('[data-bt-view="running"]');
const idle = (page: Page) => page.locator('[data-bt-view="idle"]');
const storedTests = (page: Page) => page.evaluate(() => JSON.parse(localStorage.getItem('tarnel.battest.v1') ?? 'null'));
const calls = async (page: Page, name: string) => (await bridgeCalls(page)).filter((c) => c.name === name);
const elapsedText = (page: Page) => running(page).locator('.row').first().innerText();
const visible = (page: Page, selector: string) => () => page.locator(selector).isVisible();

/** The battery tab of the overview, with the page clock paused and the first sample answered. */
async function openBattery(bridge: MockBridgeOptions): Promise<Page> {
  const page = await h.newPage({ locale: 'en-US' });
  await page.clock.install();
  await mockBridge(page, bridge);
  await page.goto(h.url() + '/');
  await page.locator('.tabs-pill [data-tab="battery"]').click();
  await idle(page).waitFor();
  await pauseClock(page);
  await runUntil(page, () => startButton(page).isEnabled(), 4_000);
  return page;
}

/** Runs the clock until the running view's elapsed time reads at least `secs`. */
async function runToElapsed(page: Page, secs: number): Promise<void> {
  const read = async () => {
    const [m, s] = (await elapsedText(page)).split('/')[0].replace(/[^\d:]/g, '').split(':').map(Number);
    return m * 60 + s >= secs;
  };
  await runUntil(page, read, (secs + 10) * 1000, SAMPLE_MS);
}

describe('battery runtime test', () => {
  it('measures the drain, stores the result when the charger is plugged in after 3 minutes, then asks to unplug', async () => {
    // One idle sample, 36 run samples (0 to 175 s), then the charger.
    const page = await openBattery({ sequences: { battery_sample: [...times(37, drain), plugged] } });
    await startButton(page).click();
    await running(page).waitFor();
    await runToElapsed(page, 15);
    expect(await running(page).innerText()).toContain('7 h 26 min');
    expect(await running(page).innerText()).toContain('7 W');
    await runUntil(page, visible(page, '[data-bt-results]'), 200_000, SAMPLE_MS);

    const [result] = await storedTests(page);
    expect(result).toMatchObject({ mode: 'light', watts: 7, mins: 3 });
    expect(result.hours).toBeCloseTo(52 / 7, 9);
    expect(await page.locator('[data-bt-full]').innerText()).toBe('Full charge lasts ~7 h 26 min');
    expect(await page.locator('[data-bt-results]').innerText()).toContain('Light use · 7 W · 3-minute test');
    await runUntil(page, visible(page, 'text=Unplug the charger to start.'), 4_000);
    expect(await startButton(page).isDisabled()).toBe(true);
  });

  it('stores nothing when the charger is plugged in after 90 seconds', async () => {
    const page = await openBattery({ sequences: { battery_sample: [...times(19, drain), plugged] } });
    await startButton(page).click();
    await runUntil(page, () => idle(page).isVisible(), 120_000, SAMPLE_MS);
    expect(await storedTests(page)).toBeNull();
    expect(await page.locator('[data-bt-results]').count()).toBe(0);
  });

  it('cancel at 1:30 stores nothing', async () => {
    const page = await openBattery({ answers: { battery_sample: drain } });
    await startButton(page).click();
    await runToElapsed(page, 90);
    const button = running(page).getByRole('button');
    expect(await button.innerText()).toBe('Cancel (under 2 min)');
    await button.click();
    await runUntil(page, () => idle(page).isVisible(), 10_000);
    expect(await storedTests(page)).toBeNull();
  });

  it('runs the full 10 minutes on the charge drop alone when the battery gives no drain', async () => {
    const noDrain = (pct: number) => ({ pct, plugged: false, watts: null, full_wh: 52 });
    const page = await openBattery({ sequences: { battery_sample: [noDrain(80), noDrain(80), noDrain(79), noDrain(78)] } });
    await startButton(page).click();
    await running(page).waitFor();
    expect(await running(page).innerText()).toContain('Measuring…');
    // Most of the ten minutes in one step; the test still runs just before its end.
    await advance(page, TEST_MS - 2 * SAMPLE_MS);
    expect(await running(page).isVisible()).toBe(true);
    await runUntil(page, () => idle(page).isVisible(), 2 * SAMPLE_MS + 20_000, SAMPLE_MS);

    const [result] = await storedTests(page);
    expect(result).toMatchObject({ mode: 'light', watts: null, mins: 10 });
    expect(await page.locator('[data-bt-full]').innerText()).toBe('Full charge lasts ~8 h 20 min');
    expect(await page.locator('[data-bt-results]').innerText()).toContain('Light use · 10-minute test');
  });

  it('a page shown again adopts the test under way and never starts a second one', async () => {
    const page = await openBattery({ answers: { battery_sample: drain } });
    await startButton(page).click();
    await runToElapsed(page, 30);
    await page.locator('.tabs-pill [data-tab="overview"]').click();
    await page.locator('[data-card="verdict"]').waitFor();
    await advance(page, 60_000);

    await page.locator('.tabs-pill [data-tab="battery"]').click();
    await running(page).waitFor();
    expect(await startButton(page).count()).toBe(0);
    expect(await elapsedText(page)).toMatch(/1:[3-5]\d \/ 10:00/);
    // One sampling loop only: a second test or the idle poll would add calls.
    const before = (await calls(page, 'battery_sample')).length;
    await advance(page, 30_000);
    expect((await calls(page, 'battery_sample')).length - before).toBe(6);

    await page.locator('.tabs-pill [data-tab="monitor"]').click();
    await advance(page, TEST_MS);
    await page.locator('.tabs-pill [data-tab="battery"]').click();
    await page.locator('[data-bt-results]').waitFor();
    expect(await storedTests(page)).toEqual([expect.objectContaining({ mode: 'light', mins: 10 })]);
  });

  it('heavy mode loads the processor in 30 s calls, one at a time, and no new test starts before the last load ends', async () => {
    const page = await openBattery({ answers: { battery_sample: drain }, delays: { stress_cpu: 30_000 } });
    await page.locator('[data-bt-mode="heavy"]').click();
    await startButton(page).click();
    await runToElapsed(page, 125);
    const button = running(page).getByRole('button');
    expect(await button.innerText()).toBe('Stop and calculate');
    await button.click();
    await runUntil(page, () => idle(page).isVisible(), 10_000);

    // The load call begun at 2:00 still runs: a start now would put two loads side by side.
    expect(await startButton(page).isDisabled()).toBe(true);
    await runUntil(page, () => startButton(page).isEnabled(), 40_000);
    await advance(page, 60_000);
    const loads = await calls(page, 'stress_cpu');
    expect(loads.map((c) => c.args)).toEqual(times(5, { secs: 30 }));
    const [result] = await storedTests(page);
    expect(result).toMatchObject({ mode: 'heavy', mins: 2 });
    expect(await page.locator('[data-bt-results]').innerText()).toContain('Heavy use · 7 W · 2-minute test');
  });

  it('shows no runtime test without a battery', async () => {
    const page = await h.newPage({ locale: 'en-US' });
    const noBattery = { ...(windowsAnswers().device_info as object), battery: null };
    await mockBridge(page, { answers: { device_info: noBattery, battery_sample: null } });
    await page.goto(h.url() + '/');
    await page.locator('.tabs-pill [data-tab="battery"]').click();
    await page.getByRole('heading', { level: 1, name: 'Battery' }).waitFor();
    await page.locator('text=Real health, cycle count, real-world drain test').waitFor();
    expect(await page.locator('[data-bt-view]').count()).toBe(0);
  });
});
