import type { Page } from 'playwright-core';

/** Stops the page clock from flowing, so only runFor moves it. */
export async function pauseClock(page: Page): Promise<void> {
  await page.clock.pauseAt(await page.evaluate(() => Date.now() + 500));
}

/** Moves the paused clock in small steps until `done`; answers the fake time that took. */
export async function runUntil(page: Page, done: () => Promise<boolean>, maxMs: number, stepMs = 250): Promise<number> {
  for (let t = 0; t <= maxMs; t += stepMs) {
    if (await done()) return t;
    await page.clock.runFor(stepMs);
  }
  throw new Error(`not done after ${maxMs} ms`);
}
