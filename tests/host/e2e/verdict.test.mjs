import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { until, useTarnel } from './harness.mjs';

// What a clean bill of health reads like; before any check none of it may show.
const CLAIMS = /good shape|Nothing to flag|tình trạng tốt|Không có gì cần lưu ý/;

describe('the overview before any check, in the real window', () => {
  const app = useTarnel();

  for (const lang of ['en', 'vi']) {
    it(`says no check was made and calls nothing good (${lang})`, { timeout: 120000 }, async () => {
      await app.reload(`localStorage.clear(); localStorage.setItem('tarnel.settings.v1', JSON.stringify({ lang: '${lang}', theme: 'system' }))`);
      const verdict = () => app.execute(`
        const card = document.querySelector('[data-card="verdict"]');
        return card && { text: card.innerText, checked: card.dataset.checked, unread: card.hasAttribute('data-unread-verdict'), headline: card.querySelector('h2').textContent }`);
      // Settled once this computer's readers have answered: no longer the reading line.
      const settled = await until('the verdict', 30000, async () => {
        const v = await verdict();
        return v && !/Reading device info|Đang đọc thông tin máy/.test(v.headline) ? v : null;
      });
      assert.equal(settled.checked, 'false');
      assert.doesNotMatch(settled.text, CLAIMS);
      if (!settled.unread) assert.equal(settled.headline, lang === 'en' ? 'No check made yet' : 'Chưa kiểm tra máy này');
      const disk = await app.execute(`return document.querySelector('[data-card="disk"] .st')?.textContent ?? ''`);
      assert.notEqual(disk, lang === 'en' ? 'Good' : 'Tốt', 'a disk health this computer could not read is not good');
    });
  }
});
