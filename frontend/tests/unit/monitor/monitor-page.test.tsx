import { describe, expect, it } from 'vitest';
import type { LiveStats } from '../../../src/bridge/records';
import { translate } from '../../../src/i18n/translate';
import { MonitorPage } from '../../../src/pages/monitor/monitor-page';
import { appendLiveSample, type LiveSample } from '../../../src/live/live-history';
import { englishRootPerTest } from '../support/english-root';

const sample = (i: number, over: Partial<LiveStats> = {}): LiveStats => ({
  cpu_pct: 10 + i, per_core: [1, 2, 3, 4], mem_used_gb: 8.04, mem_total_gb: 16, swap_used_gb: 0,
  net_down_mbps: 2.5, net_up_mbps: 0.4, processes: 321, top: [{ name: 'code', cpu_pct: 3.2, mem_mb: 900 }], ...over,
});

const root = englishRootPerTest();

function show(live: LiveStats | null, hist: LiveSample[]) {
  root.render(<MonitorPage live={live} hist={hist} device={null} deep={null} />);
  const chart = (name: string) => root.host().querySelector(`[data-card="${name}"]`)!;
  const points = (name: string) =>
    [...chart(name).querySelectorAll('canvas')].flatMap((c) => c.dataset.points!.split(' ').filter(Boolean).map(Number));
  const big = (name: string) => chart(name).querySelector('.bignum')!.textContent;
  return { points, big };
}

describe('monitor page', () => {
  it('before the first sample shows dashes and empty charts', () => {
    const page = show(null, []);
    expect(['cpu', 'ram', 'net'].map(page.big)).toEqual(['–', '–', '–']);
    expect(['cpu', 'ram', 'net'].map(page.points)).toEqual([[], [], []]);
  });

  it('charts grow with the live history, one point drawing nothing', () => {
    let hist: LiveSample[] = [];
    const grown: number[][][] = [];
    for (let i = 0; i < 4; i++) {
      hist = appendLiveSample(hist, sample(i));
      const page = show(sample(i), hist);
      grown.push(['cpu', 'ram', 'net'].map(page.points));
    }
    expect(grown).toEqual([
      [[], [], []],
      [[2], [2], [2, 2]],
      [[3], [3], [3, 3]],
      [[4], [4], [4, 4]],
    ]);
  });

  it.each([
    { name: 'no swap', live: sample(0), ram: '8 / 16 GB', sub: () => translate('live.noSwap') },
    { name: 'swap in use', live: sample(0, { swap_used_gb: 1.25 }), ram: '8 / 16 GB', sub: () => 'swap 1.3 GB' },
  ])('memory with $name', ({ live, ram, sub }) => {
    const page = show(live, []);
    expect(page.big('ram')).toBe(ram);
    expect(root.host().querySelector('[data-card="ram"]')!.textContent).toContain(sub());
    expect(page.big('cpu')).toBe('10%');
    expect(page.big('net')).toBe('↓ 2.5 Mb/s');
  });
});
