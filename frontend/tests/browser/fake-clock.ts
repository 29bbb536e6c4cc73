import type { Page } from 'playwright-core';

/**
 * Pauses the page clock at the moment `at` gives for each attempt. The clock flows between the
 * choice of a moment and the pause; on a slow machine it may pass that moment first, and the
 * pause is asked again at the next attempt's moment.
 */
async function pauseAtNext(page: Page, at: (attempt: number) => Promise<number>): Promise<void> {
  for (let attempt = 0; ; attempt++) {
    try {
      await page.clock.pauseAt(await at(attempt));
      return;
    } catch (e) {
      if (attempt >= 4 || !String(e).includes('past')) throw e;
    }
  }
}

/**
 * Installs the page clock stopped, before the page's first script: however slowly the page
 * loads, no fake time passes until runFor moves it.
 */
export async function installPausedClock(page: Page): Promise<void> {
  const start = Date.UTC(2026, 0, 5, 9);
  await page.clock.install({ time: start });
  await pauseAtNext(page, async (attempt) => start + 100 * 10 ** attempt);
}

/** Stops the page clock from flowing, so only runFor moves it. */
export async function pauseClock(page: Page): Promise<void> {
  await pauseAtNext(page, () => page.evaluate(() => Date.now() + 500));
}

/** Moves the paused clock in small steps until `done`; answers the fake time that took. */
export async function runUntil(page: Page, done: () => Promise<boolean>, maxMs: number, stepMs = 250): Promise<number> {
  for (let t = 0; t <= maxMs; t += stepMs) {
    if (await done()) return t;
    await page.clock.runFor(stepMs);
  }
  throw new Error(`not done after ${maxMs} ms`);
}
