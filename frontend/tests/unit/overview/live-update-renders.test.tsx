import { describe, expect, it, vi } from 'vitest';
import type { DeviceInfo, LiveStats } from '../../../src/bridge/records';
import { appendLiveSample, type LiveSample } from '../../../src/live/live-history';
import device from '../../fixtures/windows/device_info.json';
import live from '../../fixtures/windows/live_stats.json';
import { englishRootPerTest } from '../support/english-root';

// Each icon drawn asks for its path once: the count of icons a render draws again.
const drawn = vi.hoisted(() => ({ icons: 0 }));
vi.mock('../../../src/ui/icon-paths', async (original) => {
  const real = await original<typeof import('../../../src/ui/icon-paths')>();
  return { ...real, iconPath: (name: string) => (drawn.icons++, real.iconPath(name)) };
});

const { OverviewPage } = await import('../../../src/pages/overview/overview-page');
const root = englishRootPerTest();

function show(sample: LiveStats, hist: LiveSample[]) {
  root.render(
    <OverviewPage device={device as unknown as DeviceInfo} deep={null} details={null} checks={[]} win={null} crashes={null} live={sample}
      hist={hist} last={null} mac={false} nav={vi.fn()} open={vi.fn()} />,
  );
}

describe('a live update of the overview', () => {
  it('draws none of the cards\' icons again while their tones stay', () => {
    const first = live as unknown as LiveStats;
    // Figures that move and tones that stay.
    const next = { ...first, cpu_pct: first.cpu_pct + 3, processes: first.processes + 1 };
    const hist = appendLiveSample([], first);
    show(first, hist);
    expect(drawn.icons).toBeGreaterThan(0);
    drawn.icons = 0;
    show(next, appendLiveSample(hist, next));
    expect(root.host().querySelector('[data-card="cpu"]')?.textContent).toContain("15%");
    expect(drawn.icons).toBe(0);
  });
});
