import { act } from 'react';
import { describe, expect, it, vi } from 'vitest';
import type { DeviceInfo, LiveStats } from '../../../src/bridge/records';
import { LiveStoreContext } from '../../../src/live/live-context';
import { createLiveStore } from '../../../src/live/live-store';
import device from '../../fixtures/windows/device_info.json';
import live from '../../fixtures/windows/live_stats.json';
import { englishRootPerTest } from '../support/english-root';

// Each icon drawn asks for its path once: the count of icons a render draws again. Each card's
// frame, each chart and the page itself count their renders.
const drawn = vi.hoisted(() => ({ icons: 0, cards: 0, charts: 0, pages: 0 }));
vi.mock('../../../src/ui/icon-paths', async (original) => {
  const real = await original<typeof import('../../../src/ui/icon-paths')>();
  return { ...real, iconPath: (name: string) => (drawn.icons++, real.iconPath(name)) };
});
vi.mock('../../../src/ui/display/stat-card', async (original) => {
  const real = await original<typeof import('../../../src/ui/display/stat-card')>();
  return { StatCard: (props: Parameters<typeof real.StatCard>[0]) => (drawn.cards++, real.StatCard(props)) };
});
vi.mock('../../../src/ui/display/line-chart', async (original) => {
  const real = await original<typeof import('../../../src/ui/display/line-chart')>();
  return { LineChart: (props: Parameters<typeof real.LineChart>[0]) => (drawn.charts++, <real.LineChart {...props} />) };
});
vi.mock('../../../src/ui/display/page-header', async (original) => {
  const real = await original<typeof import('../../../src/ui/display/page-header')>();
  return { PageHeader: (props: Parameters<typeof real.PageHeader>[0]) => (drawn.pages++, <real.PageHeader {...props} />) };
});

const { OverviewPage } = await import('../../../src/pages/overview/overview-page');
const root = englishRootPerTest();
const text = (card: string) => root.host().querySelector(`[data-card="${card}"]`)?.textContent;

function showWithStore() {
  const store = createLiveStore();
  const first = live as unknown as LiveStats;
  store.push(first);
  root.render(
    <LiveStoreContext value={store}>
      <OverviewPage device={device as unknown as DeviceInfo} deep={null} details={null} checks={[]} win={null} crashes={null}
        last={null} mac={false} nav={vi.fn()} open={vi.fn()} />
    </LiveStoreContext>,
  );
  const push = (sample: LiveStats) => act(() => store.push(sample));
  return { first, push };
}

describe('a live update of the overview', () => {
  it('draws only its figures, its charts and the apps card again while the tones stay', () => {
    const { first, push } = showWithStore();
    expect(drawn.icons).toBeGreaterThan(0);
    Object.assign(drawn, { icons: 0, cards: 0, charts: 0, pages: 0 });
    // Figures that move and tones that stay.
    push({ ...first, cpu_pct: first.cpu_pct + 3, mem_used_gb: first.mem_used_gb + 0.5, net_down_mbps: 7, processes: first.processes + 1 });
    expect(text('cpu')).toContain('15%');
    expect(text('net')).toContain('↓ 7');
    expect(text('apps')).toContain(String(first.processes + 1));
    expect(drawn).toEqual({ icons: 0, cards: 0, charts: 3, pages: 0 });
  });

  it('draws a card again when its tone changes', () => {
    const { first, push } = showWithStore();
    Object.assign(drawn, { icons: 0, cards: 0, charts: 0, pages: 0 });
    push({ ...first, cpu_pct: 95 });
    expect(root.host().querySelector('[data-card="cpu"] .st')?.className).toContain('err');
    // The processor card's frame and its status icon; the other cards stay.
    expect(drawn).toMatchObject({ cards: 1, icons: 1, pages: 0 });
  });
});
