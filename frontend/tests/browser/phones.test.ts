import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { iphone, pixel, quest } from '../support/phone-devices';
import { checkedPagesPerFile } from './harness';
import { bridgeCalls, mockBridge, windowsAnswers, type MockBridgeOptions } from './mock-bridge';

const h = checkedPagesPerFile();

async function openPhones(page: 'iosdev' | 'vrdev', bridge: MockBridgeOptions): Promise<Page> {
  const p = await h.newPage({ locale: 'en-US' });
  await mockBridge(p, bridge);
  await p.goto(h.url() + '/');
  await p.locator(`[data-nav="${page}"]`).click();
  await p.locator('[data-phones-refresh]').waitFor();
  return p;
}

const answers = (apple: unknown[], android: unknown[]) => ({ answers: { ...windowsAnswers(), ios_devices: apple, android_devices: android } });
const stock = (page: Page) => page.evaluate(() => JSON.parse(localStorage.getItem('tarnel.stock.v1') ?? '[]').map((e: { key: string }) => e.key));

describe('phones and headsets pages', () => {
  it('shows each readable device with its battery, identifiers and controllers, and adds it to the stock list', async () => {
    const estimated = pixel({ serial: 'EST1', ids: { serial: 'EST1', imei: [], wifi_mac: '', bt_mac: '', model_number: '' },
      battery: { ...pixel().battery!, health_est: true, health_pct: 86.4 }, google_accounts: 1, samsung_accounts: 1 });
    const page = await openPhones('iosdev', answers([iphone()], [pixel(), estimated, quest()]));
    await page.locator('[data-android-card="2G0YC5ZF9B"]').waitFor();
    const health = (css: string) => page.locator(`${css} [data-health]`).innerText();
    expect(await health('[data-ios-card]')).toBe('Battery health 85.4%');
    expect(await health('[data-android-card="1A2B3C4D"]')).toBe('Battery health 86.4% (measured by the maker)');
    expect(await health('[data-android-card="EST1"]')).toBe('Battery health ≈86% (estimated, about ±3%)');
    expect(await page.locator('[data-android-card="EST1"] [data-accounts]').getAttribute('data-accounts')).toBe('2');
    const quest3 = page.locator('[data-android-card="2G0YC5ZF9B"]');
    expect(await quest3.locator('[data-ring-centre]').innerText()).toBe('–');
    expect(await quest3.locator('[data-controller="right"]').innerText()).toContain('Battery 40% (off, last reading)');
    expect(await quest3.locator('[data-controller="left"] svg[data-barcode], [data-controller="left"] svg').count()).toBeGreaterThan(0);
    expect(await page.locator('[data-detail="Internal storage"]').first().innerText()).toContain('41.3 GB free of 128 GB');
    expect(await stock(page)).toEqual(['2G0YC5ZF9B', 'EST1', '1A2B3C4D', 'F2LXK0ABCDEF']);
    expect(await page.locator('[data-stock-notice]').innerText()).toContain('(4)');
  });

  it('shows only headsets and unread devices on the headset page, and never asks for Apple devices', async () => {
    const page = await openPhones('vrdev', answers([iphone()], [pixel(), quest(), pixel({ status: 'unauthorized', serial: 'U1' })]));
    await page.locator('[data-android-card="2G0YC5ZF9B"]').waitFor();
    expect(await page.locator('[data-android-card]').count()).toBe(1);
    expect(await page.locator('[data-device-warning]').innerText()).toContain('Android · U1');
    expect((await bridgeCalls(page)).some((c) => c.name === 'ios_devices')).toBe(false);
    const note = await page.locator('[data-phones-note]').innerText();
    expect(note).toContain('headset');
    expect(note).not.toMatch(/iPhone|iPad/);
  });

  it('tells a missing Apple service and a missing adb, with nothing plugged in and a stock list kept', async () => {
    const page = await openPhones('iosdev', {
      answers: { ...windowsAnswers(), ios_devices: [iphone({ status: 'no_usbmuxd' })], android_devices: [pixel({ status: 'no_adb', serial: '' })] },
    });
    await page.locator('[data-phones-none]').waitFor();
    expect(await page.locator('text=/can.t talk to iPhones yet/').count()).toBe(1);
    expect(await page.locator("text=/doesn't have the adb tool/").count()).toBe(1);
    expect(await page.locator('[data-stock-notice]').count()).toBe(0);
  });

  it('makes a scored report of an iPhone, stores it and opens it', async () => {
    const worn = iphone({ battery: { ...iphone().battery!, health_pct: 79.9 } });
    const page = await openPhones('iosdev', answers([worn], []));
    await page.locator('[data-make-report]').click();
    await page.locator('.topbar .ttl').filter({ hasText: /^Result$|Report/ }).first().waitFor();
    const [report] = await page.evaluate(() => JSON.parse(localStorage.getItem('tarnel.reports.v1') ?? '[]'));
    expect([report.device.platform, report.score, report.grade, report.device.battery.grade]).toEqual(['ios', 88, 'B', 'worn']);
  });

  it('shows the other list when one reader fails, and reads both again on request', async () => {
    const page = await openPhones('iosdev', { ...answers([], [pixel()]), reject: { ios_devices: 'boom' } });
    await page.locator('[data-android-card]').waitFor();
    await page.locator('[data-phones-refresh]').click();
    await expect.poll(async () => (await bridgeCalls(page)).filter((c) => c.name === 'android_devices').length).toBe(2);
    await page.locator('[data-android-card]').waitFor();
  });
});
