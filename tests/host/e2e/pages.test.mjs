import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { until, useTarnel } from './harness.mjs';

// Errors of the page collected from now on, across every page the shell shows.
const WATCH_ERRORS = `
  window.__pageErrors = [];
  addEventListener('error', (e) => __pageErrors.push(String(e.message)));
  addEventListener('unhandledrejection', (e) => __pageErrors.push(String(e.reason)));`;

describe('every page in the real window', () => {
  const app = useTarnel();
  const listed = (css, attr) => app.execute(`return [...document.querySelectorAll(${JSON.stringify(css)})].map((e) => e.getAttribute(${JSON.stringify(attr)}))`);
  const filled = () => app.execute(`
    const content = document.querySelector('.content');
    return !!content && content.querySelectorAll('.card, section').length > 0 && content.innerText.trim().length > 20`);
  // Folded parts opened, then nothing of the page still waits: its content, or the card that says it could not be read.
  const settled = () => app.execute(`
    for (const b of document.querySelectorAll('.content section[id^="part-"] > * > button[aria-expanded="false"]')) b.click();
    return document.querySelectorAll('.content [data-waiting], .content [data-crashes-loading], .content [data-apps="loading"]').length === 0`);

  for (const lang of ['en', 'vi']) {
    it(`opens each sidebar item and tab with content and no page error (${lang})`, { timeout: 180000 }, async () => {
      await app.reload(`localStorage.setItem('tarnel.settings.v1', JSON.stringify({ lang: '${lang}', theme: 'system' }))`);
      await until('the sidebar', 20000, () => app.execute(`return !!document.querySelector('[data-nav]')`));
      assert.equal(await app.execute('return document.documentElement.lang'), lang);
      await app.execute(WATCH_ERRORS);
      const seen = [];
      for (const item of await listed('[data-nav]', 'data-nav')) {
        await app.click(`[data-nav="${item}"]`);
        await until(`the ${item} page`, 15000, filled);
        await until(`the ${item} page without a waiting card`, 15000, settled);
        seen.push(item);
        for (const tab of await listed('.tabs-pill [data-tab]', 'data-tab')) {
          await app.click(`.tabs-pill [data-tab="${tab}"]`);
          await until(`the ${tab} tab`, 15000, filled);
          await until(`the ${tab} tab without a waiting card`, 15000, settled);
          seen.push(`${item}/${tab}`);
        }
      }
      assert.ok(seen.length >= 12, seen.join(' '));
      assert.deepEqual(await app.execute('return window.__pageErrors'), []);
    });
  }
});
