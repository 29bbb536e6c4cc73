import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { checkedPagesPerFile } from './harness';
import { bridgeCalls, mockBridge, windowsAnswers, type MockBridgeOptions } from './mock-bridge';

const h = checkedPagesPerFile();
const WIN = windowsAnswers().win_extra as Record<string, unknown>;

async function openSpecs(bridge: MockBridgeOptions = {}): Promise<Page> {
  const page = await h.newPage({ locale: 'en-US' });
  await mockBridge(page, bridge);
  await page.goto(h.url() + '/');
  await page.locator('[data-nav="specs"]').click();
  await page.getByRole('heading', { level: 1, name: 'Detailed specs' }).waitFor();
  return page;
}

const cardText = (page: Page, title: string) =>
  page.locator('section.card', { has: page.locator(`text="${title}"`) }).first().innerText();

describe('specs, graphics and upgrade pages', () => {
  it('shows the inventory completed with the processor and board rows, without the network section', async () => {
    const page = await openSpecs();
    await expect.poll(() => cardText(page, 'Processor')).toContain('Base clock\n2.1 GHz');
    expect(await cardText(page, 'Processor')).toContain('L2 cache\n9 MB');
    expect(await cardText(page, 'System')).toContain('LENOVO · 21AH00BXUS · SDK0T76530 WIN');
    expect(await cardText(page, 'Software')).toContain('Windows installed');
    expect(await page.locator('section.card', { has: page.locator('text="Network"') }).count()).toBe(0);
    expect(await page.locator('text="Connectivity"').count()).toBeGreaterThan(0);
  });

  it.each([
    ['answers', {}, true],
    ['fails', { reject: { software_updates: 'boom' } }, false],
  ] as const)('the software check shows its panel when the command %s', async (_name, bridge, answered) => {
    const page = await openSpecs({ ...bridge, delays: { software_updates: 300 } });
    await page.locator('[data-check-updates]').click();
    await page.locator('text="Checking for OS and software updates…"').waitFor();
    if (answered) {
      await page.locator('section[data-panel="software"]:not(.soft)').waitFor();
      expect(await page.locator('[data-check-updates]').count()).toBe(0);
      await page.getByRole('button', { name: '2 apps' }).click();
      expect(await page.locator('[data-app-update]').allInnerTexts()).toContain('7-Zip 23.01 (x64) 23.01 → 24.09');
    } else {
      await page.locator('[data-check-updates]').waitFor();
      expect(await page.locator('[data-panel="software"]').count()).toBe(0);
    }
    expect((await bridgeCalls(page)).filter((c) => c.name === 'software_updates')).toHaveLength(1);
  });

  it('keeps the rows of a failed processor reading out', async () => {
    const page = await openSpecs({ reject: { cpuz_info: 'no' } });
    await page.locator('section.card', { has: page.locator('text="Processor"') }).waitFor();
    expect(await cardText(page, 'Processor')).not.toContain('Base clock');
  });

  it('shows the graphics summaries of a gaming laptop', async () => {
    const win = {
      ...WIN,
      gpus: [
        { name: 'Intel(R) UHD Graphics', vram_mb: 128, driver: null, driver_date: null, refresh_hz: 0, max_refresh_hz: null, resolution: null },
        { name: 'NVIDIA GeForce RTX 4060 Laptop GPU', vram_mb: 8192, driver: '560.94', driver_date: '2024-08-13', refresh_hz: 144, max_refresh_hz: 165, resolution: '2560 × 1600' },
      ],
      nvidia: { name: 'RTX 4060', temp_c: 52, vram_mb: 8192, clock_mhz: 1905, util_pct: null, driver: '560.94' },
    };
    const page = await openSpecs({ answers: { ...windowsAnswers(), win_extra: win } });
    const summary = (id: string) => page.locator(`[data-summary="${id}"]`).innerText();
    await page.locator('[data-summary="dgpu"]').waitFor();
    expect(await summary('dgpu')).toContain('RTX 4060\n8 GB VRAM');
    expect(await summary('refresh')).toContain('144 Hz\n2560 × 1600 · max 165 Hz');
    expect(await summary('temp')).toContain('52°C\n1905 MHz · load 0%');
  });

  it('tells mixed memory and Windows 11 readiness with an unreadable Secure Boot', async () => {
    const win = {
      ...WIN,
      ram: [
        { slot: 'Controller0-ChannelA', capacity_gb: 8, speed: 3200, configured: 2933, maker: 'Samsung', part: ' M471A1 ' },
        { slot: 'Controller1-ChannelA', capacity_gb: 16, speed: 3200, configured: 3200, maker: 'Micron', part: null },
      ],
      ram_slots: null,
      win11: { is_win11: false, tpm2: true, secure_boot: null, uefi: true, cpu_ok: true, ram_ok: true, disk_ok: true },
    };
    const page = await openSpecs({ answers: { ...windowsAnswers(), win_extra: win } });
    const summary = (id: string) => page.locator(`[data-summary="${id}"]`).innerText();
    await page.locator('[data-summary="ram"]').waitFor();
    expect(await summary('ram')).toContain('2 modules / 2 slots\nno free slots · dual channel');
    expect(await summary('original')).toContain('Mixed brand / speed');
    expect(await page.locator('[data-summary="original"]').getAttribute('class')).toContain('warn');
    expect(await summary('win11')).toContain('Can run Windows 11');
    expect(await page.locator('[data-ready="null"]').innerText()).toMatch(/Secure Boot\s+Couldn't read/);
    expect(await page.locator('[data-ram-stick="0"]').innerText()).toBe('8 GB · Samsung · 3200 MT/s\nController0-ChannelA · running at 2933 MT/s · M471A1');
  });

  it('shows only a waiting card while the Windows facts are read, and the unread card once they answered null', async () => {
    const page = await openSpecs({ answers: { ...windowsAnswers(), win_extra: null }, delays: { win_extra: 1500 } });
    await expect.poll(() => page.locator('[data-waiting]').count()).toBe(2);
    await expect.poll(() => page.locator('[data-unread]').count()).toBe(2);
    expect(await page.locator('[data-waiting]').count()).toBe(0);
    expect(await page.locator('[data-summary]').count()).toBe(0);
  });
});
