import type { Page } from 'playwright-core';

/**
 * Installs the page clock stopped, before the page's first script: however slowly the page
 * loads, no fake time passes until runFor moves it.
 */
export async function installPausedClock(page: Page): Promise<void> {
  const start = Date.UTC(2026, 0, 5, 9);
  await page.clock.install({ time: start });
  await page.clock.pauseAt(start + 100);
}

/**
 * Stops the page clock from flowing, so only runFor moves it. The page's time is read and the pause
 * asked for in two steps; on a slow machine the clock may pass the chosen moment in between, and
 * the pause is then asked again from a fresh reading.
 */
export async function pauseClock(page: Page): Promise<void> {
  for (let attempt = 1; ; attempt++) {
    try {
      await page.clock.pauseAt(await page.evaluate(() => Date.now() + 500));
      return;
    } catch (e) {
      if (attempt >= 5 || !String(e).includes('past')) throw e;
    }
  }
}

/** Moves the paused clock in small steps until `done`; answers the fake time that took. */
export async function runUntil(page: Page, done: () => Promise<boolean>, maxMs: number, stepMs = 250): Promise<number> {
  for (let t = 0; t <= maxMs; t += stepMs) {
    if (await done()) return t;
    await page.clock.runFor(stepMs);
  }
  throw new Error(`not done after ${maxMs} ms`);
}
