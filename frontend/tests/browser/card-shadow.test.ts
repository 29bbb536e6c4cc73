import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { checkedPagesPerFile } from './harness';
import { mockBridge } from './mock-bridge';
import { pixelDifference } from './pixels';

const h = checkedPagesPerFile();

// Bare shell cards of given heights on a plain page, so only their shadows are seen.
const LAB_STYLE = `
  .lab { position: fixed; inset: 0; z-index: 100; display: flex; gap: 60px; align-items: flex-start; padding: 40px; background: #fff; }
  .lab .card { width: 120px; padding: 0; }
  .lab .masonry { width: 900px; }
  .lab .masonry .card { width: auto; }
`;

async function openShell(): Promise<Page> {
  const page = await h.newPage({ viewport: { width: 1100, height: 720 } });
  await mockBridge(page);
  await page.goto(h.url() + '/');
  await page.locator('.shell .card').first().waitFor();
  expect(await page.locator('html').getAttribute('data-glass-shadow')).toBe('');
  return page;
}

/** The painted shadow of the cards against the box-shadow it stands for. */
async function paintedAgainstPlain(page: Page, cards: string): Promise<{ max: number; mean: number }> {
  await page.addStyleTag({ content: LAB_STYLE });
  await page.evaluate((html) => {
    const lab = document.createElement('div');
    lab.className = 'lab shell';
    lab.innerHTML = `<div data-lab="">${html}</div>`;
    document.body.append(lab);
  }, cards);
  const box = (await page.locator('[data-lab]').boundingBox())!;
  // Far enough round the cards for the whole shadow.
  const clip = { x: box.x - 40, y: box.y - 40, width: box.width + 80, height: box.height + 80 };
  const painted = await page.screenshot({ clip });
  await page.evaluate(() => document.documentElement.removeAttribute('data-glass-shadow'));
  const plain = await page.screenshot({ clip });
  return pixelDifference(page, painted, plain);
}

const card = (height: number) => `<div class="card" style="height:${height}px"></div>`;

describe('the shell cards’ painted shadow', () => {
  // The canvas and the style engine blur alike to within a few levels; an image squeezed onto a
  // short card draws a second, hard-edged panel 16 levels dark below it.
  it.each([
    { name: 'short and tall cards', cards: `<div style="display:flex;gap:60px;align-items:flex-start">${[44, 60, 86, 120, 300].map(card).join('')}</div>` },
    { name: 'short cards in a masonry grid', cards: `<div class="masonry">${Array.from({ length: 10 }, (_, i) => card(48 + (i % 3) * 20)).join('')}</div>` },
  ])('looks like the box-shadow on $name', async ({ cards }) => {
    const page = await openShell();
    const { max, mean } = await paintedAgainstPlain(page, cards);
    expect(max).toBeLessThanOrEqual(6);
    expect(mean).toBeLessThan(0.1);
  });

  it('takes no room outside its card, so no grid column splits it', async () => {
    const page = await openShell();
    await page.locator('[data-nav="specs"]').click();
    await page.locator('.masonry .card').first().waitFor();
    const outside = await page.evaluate(() =>
      [...document.querySelectorAll<HTMLElement>('.shell .card:not(.mlist)')].flatMap((c) =>
        (['::before', '::after'] as const).flatMap((pseudo) => {
          const s = getComputedStyle(c, pseudo);
          const edges = [s.top, s.right, s.bottom, s.left];
          const inBox = edges.every((e) => e === '-1px') && Math.abs(Number.parseFloat(s.height) - c.offsetHeight) < 0.5;
          return inBox ? [] : [`${c.textContent?.slice(0, 30)} ${pseudo}: ${edges.join(' ')}, ${s.height} high in ${c.offsetHeight}px`];
        }),
      ),
    );
    expect(outside).toEqual([]);
  });
});
