import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { checkedPagesPerFile } from './harness';
import { bridgeCalls, mockBridge } from './mock-bridge';

const h = checkedPagesPerFile();

// Samples that move the processor, memory, network and process figures and the first busy app's
// share, while every tone, every scale of the bars and the list of apps stay as they are.
const sample = (i: number) => ({
  cpu_pct: 10 + i,
  per_core: [12, 8],
  mem_used_gb: 8 + i / 5,
  mem_total_gb: 16,
  swap_used_gb: 0,
  net_down_mbps: 3 + i,
  net_up_mbps: 0.5,
  processes: 240 + i,
  top: [
    { name: 'msedge', cpu_pct: 2 + i / 10, mem_mb: 1422 },
    { name: 'Teams', cpu_pct: 1.8, mem_mb: 812 },
    { name: 'explorer', cpu_pct: 0.6, mem_mb: 188 },
  ],
});

interface Change {
  card: string;
  what: string;
  real: boolean;
}

// Runs in the page: every change of the document from now on, by the card it falls in.
function watchChanges(): void {
  const w = window as unknown as { __changes: Change[][] };
  w.__changes = [];
  const place = (node: Node): string => {
    const element = node instanceof Element ? node : node.parentElement;
    return element?.closest('[data-card]')?.getAttribute('data-card') ?? 'outside the cards';
  };
  new MutationObserver((records) => {
    w.__changes.push(
      records.map((r) => {
        if (r.type === 'childList') return { card: place(r.target), what: 'nodes', real: true };
        if (r.type === 'characterData') return { card: place(r.target), what: 'text', real: r.oldValue !== r.target.nodeValue };
        const now = (r.target as Element).getAttribute(r.attributeName!);
        const what = r.target instanceof HTMLCanvasElement ? 'chart' : `${r.attributeName}`;
        return { card: place(r.target), what, real: r.oldValue !== now };
      }),
    );
  }).observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true, characterDataOldValue: true, attributeOldValue: true });
}

const liveCalls = async (page: Page) => (await bridgeCalls(page)).filter((c) => c.name === 'live_stats').length;

async function openOverview(): Promise<Page> {
  const page = await h.newPage({ locale: 'en-US' });
  await mockBridge(page, { sequences: { live_stats: Array.from({ length: 12 }, (_, i) => sample(i)) } });
  await page.goto(h.url());
  await page.locator('[data-card="apps"] table').waitFor();
  await page.waitForFunction(() => !document.body.innerText.includes('…'));
  return page;
}

// What runs, named by its kind, its property or keyframes, and the card it runs in.
const running = (page: Page) =>
  page.evaluate(() =>
    document.getAnimations().map((a) => {
      const name = a instanceof CSSTransition ? a.transitionProperty : a instanceof CSSAnimation ? a.animationName : a.id;
      const target = (a.effect as KeyframeEffect | null)?.target;
      return `${a.constructor.name} ${name} in ${target?.closest('[data-card]')?.getAttribute('data-card') ?? target?.className}`;
    }),
  );

describe('the overview between live samples', () => {
  it('animates nothing once its cards have grown in', async () => {
    const page = await openOverview();
    // A spinner or a pulse would run for ever; the cards' growing in ends within a second or two.
    await expect.poll(() => running(page)).toEqual([]);
    const calls = await liveCalls(page);
    await expect.poll(() => liveCalls(page)).toBeGreaterThan(calls);
    // Nothing starts with a new sample either, such as a transition of a changing figure.
    await page.evaluate(() => new Promise((done) => setTimeout(done, 300)));
    expect(await running(page)).toEqual([]);
  });

  it('changes only the figures and the charts that a sample moves', async () => {
    const page = await openOverview();
    await expect.poll(() => running(page)).toEqual([]);
    await page.evaluate(watchChanges);
    const calls = await liveCalls(page);
    await expect.poll(() => liveCalls(page)).toBeGreaterThanOrEqual(calls + 3);
    await page.evaluate(() => new Promise((done) => setTimeout(done, 300)));
    const updates = await page.evaluate(() => (window as unknown as { __changes: Change[][] }).__changes);
    expect(updates.length).toBeGreaterThanOrEqual(2);
    for (const changes of updates) {
      // Each change writes a new value; none rebuilds a part of the page.
      expect(changes.filter((c) => !c.real)).toEqual([]);
      const where = changes.map((c) => `${c.card} ${c.what}`).sort();
      expect(where).toEqual([
        'apps style', // the first app's share bar
        'apps text', // the process count
        'apps text', // the first app's share
        'cpu chart',
        'cpu text',
        'net chart',
        'net text',
        'ram chart',
        'ram text', // the share in the header
        'ram text', // the used memory below
      ]);
    }
  });
});
