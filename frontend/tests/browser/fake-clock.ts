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

/** A page that is still changing after this much real time has hung: never the machine's speed. */
const SETTLE_LIMIT_MS = 30_000;

/**
 * Waits in real time until the page has done what the last fake step set off: three turns of
 * its event loop in a row without a change to the document. React renders in tasks of their
 * own, which a fake step does not run, so on a loaded machine they come later, never sooner.
 */
export async function settle(page: Page): Promise<void> {
  const quiet = page.evaluate(
    () =>
      new Promise<void>((resolve) => {
        let changed = false;
        let calm = 0;
        const watch = new MutationObserver(() => { changed = true; });
        watch.observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
        const turn = new MessageChannel();
        turn.port1.onmessage = () => {
          calm = changed ? 0 : calm + 1;
          changed = false;
          if (calm < 3) return turn.port2.postMessage(0);
          watch.disconnect();
          turn.port1.close();
          resolve();
        };
        turn.port2.postMessage(0);
      }),
  );
  let timer: ReturnType<typeof setTimeout> | undefined;
  const hang = new Promise<never>((_, reject) => {
    timer = setTimeout(() => reject(new Error(`the page kept changing for ${SETTLE_LIMIT_MS} ms`)), SETTLE_LIMIT_MS);
  });
  try {
    await Promise.race([quiet, hang]);
  } finally {
    clearTimeout(timer);
  }
}

/** Moves the paused clock by `ms` and waits for the page to settle. */
export async function advance(page: Page, ms: number): Promise<void> {
  await page.clock.runFor(ms);
  await settle(page);
}

/**
 * Moves the paused clock in small steps until `done`, letting the page settle after each;
 * answers the fake time that took.
 */
export async function runUntil(page: Page, done: () => Promise<boolean>, maxMs: number, stepMs = 250): Promise<number> {
  await settle(page);
  for (let t = 0; t <= maxMs; t += stepMs) {
    if (await done()) return t;
    await advance(page, stepMs);
  }
  throw new Error(`not done after ${maxMs} ms of the page's clock`);
}
