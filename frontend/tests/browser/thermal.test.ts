import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { advance, pauseClock, runUntil } from './fake-clock';
import { checkedPagesPerFile } from './harness';
import { bridgeCalls, mockBridge, windowsAnswers, type MockBridgeOptions } from './mock-bridge';

// Software WebGL under a fake clock draws a frame per fake 16 ms and would take minutes; the
// drawing itself runs in the real-window test, here the page meets a web view without WebGL.
const h = checkedPagesPerFile(['--disable-webgl']);

const RUN_MS = 45_000;
const TICK_MS = 2_000;
const run45 = (end: number) => Array.from({ length: 45 }, (_, i) => (i < 40 ? 1000 : end));
const gpu = (temp_c: number, clock_mhz: number) => ({ name: 'NVIDIA GeForce RTX 3060', temp_c, clock_mhz, util_pct: 97 });
/** The Windows fixture's laptop without its NVIDIA card. */
const INTEL_WIN = { ...(windowsAnswers().win_extra as object), nvidia: null };

const NVIDIA_WIN = {
  ...(windowsAnswers().win_extra as object),
  nvidia: { name: 'NVIDIA GeForce RTX 3060', temp_c: 45, vram_mb: 6144, clock_mhz: 1800, util_pct: 3, driver: '552.22' },
};
const CLOCKS = [1800, 1900, 1950, 1900, 1850, 1700, 1600, 1500];
const TEMPS = [62, 70, 78, 84, 87, 86, 85, 85];

async function openThermal(options: MockBridgeOptions | null): Promise<Page> {
  const page = await h.newPage({ locale: 'en-US' });
  await page.clock.install();
  if (options) await mockBridge(page, options);
  await page.goto(h.url() + '/');
  await page.locator('[data-nav="crashes"]').click();
  await page.locator('[data-thermal]').waitFor();
  await pauseClock(page);
  return page;
}

const start = (page: Page) => page.locator('[data-thermal-start]');
const state = (page: Page) => page.locator('[data-thermal]').getAttribute('data-thermal');
const text = (page: Page, selector: string) => page.locator(selector).innerText();
const finish = (page: Page) => runUntil(page, async () => (await state(page)) === 'done', RUN_MS + 4 * TICK_MS, 1000);
const stressCalls = async (page: Page) => (await bridgeCalls(page)).filter((c) => c.name === 'stress_cpu');

describe('thermal test', () => {
  it('throttling with an NVIDIA card and a fan at 0 rpm: drop, hot peak, stuck fan, both charts', async () => {
    const page = await openThermal({
      answers: { win_extra: NVIDIA_WIN, stress_cpu: run45(800) },
      delays: { stress_cpu: RUN_MS },
      sequences: { gpu_sample: [...CLOCKS.map((c, i) => gpu(TEMPS[i], c)), null], fan_speeds: [{ fans: [{ rpm: 0, min: 0, max: 5000 }] }] },
    });
    expect(await start(page).innerText()).toBe('Start thermal test');
    expect(await text(page, '[data-thermal] .card.soft')).toContain('reads GPU temperature every 2 s');
    await start(page).click();
    expect(await start(page).isDisabled()).toBe(true);
    expect(await start(page).innerText()).toBe('Running heavy load… 45s left');
    await advance(page, 3 * TICK_MS);
    expect(await start(page).innerText()).toBe('Running heavy load… 39s left');
    expect(await text(page, '[data-cpu-line]')).toBe('Measuring…');
    expect(await page.locator('[data-gpu-canvas]').count()).toBe(1);
    await finish(page);

    expect(await stressCalls(page)).toEqual([{ name: 'stress_cpu', args: { secs: 45 } }]);
    expect(await text(page, '[data-ring]')).toBe('80%');
    expect(await text(page, '[data-cpu-line]')).toBe('Throttles when hot');
    expect(await page.locator('[data-fan-verdict="stuck"].card.warn').innerText()).toContain('the fan may be broken or stuck');
    expect(await text(page, '[data-gpu-line]')).toBe('GPU clock dropped 18% when hot: poor cooling');
    expect(await page.locator('[data-gpu-peak="87"] [data-hot="true"]').innerText()).toBe('87°C');
    expect(await page.getByText('CPU score per second').count()).toBe(1);
    expect(await page.getByText('GPU temperature (°C)').count()).toBe(1);
    expect(await page.locator('[data-gpu-canvas]').count()).toBe(0);
    expect(await start(page).innerText()).toBe('Run again');
    const measured = await text(page, '[data-thermal-safety]');
    expect(measured).toMatch(/no settings changed\. · Measured \S/);
    await advance(page, 120_000);
    expect(await text(page, '[data-thermal-safety]')).toBe(measured);
  });

  it('a failed load on a computer without NVIDIA or fans: nothing measured, no fan card, no chart', async () => {
    const page = await openThermal({
      answers: { win_extra: INTEL_WIN, gpu_sample: null, fan_speeds: null },
      reject: { stress_cpu: 'stress failed' },
      delays: { stress_cpu: 5_000 },
    });
    expect(await text(page, '[data-thermal] .card.soft')).toBe('Loads CPU + graphics. No NVIDIA card: measured by performance.');
    await start(page).click();
    await finish(page);
    expect(await text(page, '[data-ring]')).toBe('–');
    expect(await text(page, '[data-cpu-line]')).toBe('Not run yet');
    expect(await start(page).innerText()).toBe('Run again');
    expect(await page.locator('[data-fan-verdict]').count()).toBe(0);
    expect(await text(page, '[data-gpu-line]')).toBe('GPU temperature only for NVIDIA');
    expect(await page.getByText('CPU score per second').count()).toBe(0);
    expect((await bridgeCalls(page)).some((c) => c.name === 'gpu_sample')).toBe(false);
  });

  it('a run is adopted when the page is left and opened again, never started twice', async () => {
    const page = await openThermal({ answers: { stress_cpu: run45(900) }, delays: { stress_cpu: RUN_MS } });
    await start(page).click();
    await advance(page, 5 * TICK_MS);
    await page.locator('[data-nav="overview"]').click();
    await page.locator('[data-thermal]').waitFor({ state: 'detached' });
    await advance(page, 5 * TICK_MS);
    await page.locator('[data-nav="crashes"]').click();
    expect(await state(page)).toBe('running');
    expect(await start(page).isDisabled()).toBe(true);
    expect(await start(page).innerText()).toBe('Running heavy load… 25s left');
    expect(await page.locator('[data-gpu-canvas]').count()).toBe(1);
    await finish(page);
    expect(await text(page, '[data-ring]')).toBe('90%');
    expect(await text(page, '[data-cpu-line]')).toBe('No thermal throttling');
    expect(await stressCalls(page)).toHaveLength(1);
  });

  it('a run that ends while the page is away leaves nothing behind', async () => {
    const page = await openThermal({ answers: { stress_cpu: Array(12).fill(1000) }, delays: { stress_cpu: 12_000 } });
    await start(page).click();
    await page.locator('[data-nav="overview"]').click();
    await advance(page, 15_000);
    await page.locator('[data-nav="crashes"]').click();
    expect(await state(page)).toBe('idle');
    expect(await start(page).innerText()).toBe('Start thermal test');
    await start(page).click();
    await finish(page);
    // Twelve seconds are too few for a sustained figure.
    expect(await text(page, '[data-ring]')).toBe('–');
    expect(await text(page, '[data-cpu-line]')).toBe('Not run yet');
    expect(await stressCalls(page)).toHaveLength(2);
  });

  it('in sample mode the fans spin up and the processor holds', async () => {
    const page = await openThermal(null);
    await start(page).click();
    await finish(page);
    expect(await page.locator('[data-fan-verdict="spun"]').innerText()).toContain('The fan spun up under load');
    expect(await text(page, '[data-ring]')).toMatch(/^\d+%$/);
  });
});
