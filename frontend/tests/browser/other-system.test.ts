import { describe, expect, it } from 'vitest';
import { iphone } from '../support/phone-devices';
import { checkedPagesPerFile } from './harness';
import { mockBridge, windowsAnswers } from './mock-bridge';

const h = checkedPagesPerFile();

const check = (id: string, status: string, detail = '') => ({ id, status, detail, source: 'auto' });
// What the native side answers on Linux: the system's own name, and the Windows checks unread.
const linux = () => {
  const windows = windowsAnswers();
  return {
    ...windows,
    device_info: { ...(windows.device_info as object), os_name: 'Debian GNU/Linux', os_version: 'Debian GNU/Linux 12 (bookworm)' },
    security_checks: [check('entra_ad', 'unknown', 'dsregcmd_unavailable'), check('mdm', 'not_detected'),
      check('bitlocker', 'unknown', 'not_supported'), check('defender', 'unknown'), check('firewall', 'unknown')],
  };
};

describe("advice naming a system's own tools", () => {
  it.each([
    { system: 'Linux', answers: linux(), windowsAdvice: false, bitlocker: 'Not available on this computer', tone: 'na' },
    { system: 'Windows', answers: windowsAnswers(), windowsAdvice: true, bitlocker: 'On', tone: 'ok' },
  ])('is given on $system only where it fits', async ({ answers, windowsAdvice, bitlocker, tone }) => {
    const page = await h.newPage({ locale: 'en-US' });
    await mockBridge(page, { answers: { ...answers, ios_devices: [iphone({ status: 'no_usbmuxd' })], android_devices: [] } });
    await page.goto(h.url() + '/');

    await page.locator('[data-nav="iosdev"]').click();
    await page.locator('text=/can.t talk to iPhones yet/').waitFor();
    expect(await page.locator('text=/iTunes/').count()).toBe(windowsAdvice ? 1 : 0);

    await page.locator('[data-nav="security"]').click();
    const card = page.locator('[data-bitlocker]');
    await card.getByText(bitlocker, { exact: true }).waitFor();
    expect(await card.locator('[data-tone]').getAttribute('data-tone')).toBe(tone);
    expect((await card.innerText()).includes('recovery key')).toBe(windowsAdvice);
    const rows = page.locator('[data-check-row="bitlocker"]');
    expect(await rows.innerText()).toContain(bitlocker);

    await page.locator('[data-nav="overview"]').click();
    await page.locator('.tabs-pill [data-tab="monitor"]').click();
    await page.locator('[data-card="values"]').waitFor();
    expect((await page.locator('[data-card="values"]').innerText()).includes("Windows doesn't let apps")).toBe(windowsAdvice);
  });
});
