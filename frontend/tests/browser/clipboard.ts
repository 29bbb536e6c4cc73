import type { Page } from 'playwright-core';

/** Runs in the page: the clipboard refuses every write, and counts them. */
export function refuseClipboard(): void {
  const w = window as unknown as { __CLIPBOARD_REFUSED__: number };
  w.__CLIPBOARD_REFUSED__ = 0;
  const refuse = () => {
    w.__CLIPBOARD_REFUSED__++;
    return Promise.reject(new DOMException('denied', 'NotAllowedError'));
  };
  Object.assign(navigator.clipboard, { write: refuse, writeText: refuse });
}

/**
 * Returns once the page has been refused `writes` times and has drawn two frames since, so
 * whatever the page does with the refusal is on screen: an absence seen then is real.
 */
export async function afterRefusals(page: Page, writes = 1): Promise<void> {
  await page.waitForFunction((n) => (window as unknown as { __CLIPBOARD_REFUSED__: number }).__CLIPBOARD_REFUSED__ >= n, writes);
  await page.evaluate(() => new Promise<void>((done) => requestAnimationFrame(() => requestAnimationFrame(() => done()))));
}
