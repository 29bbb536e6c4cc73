import Papa from 'papaparse';
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { checkedPagesPerFile } from './harness';
import { bridgeCalls, mockBridge, type MockBridgeOptions } from './mock-bridge';

const h = checkedPagesPerFile();

const HEADER = ['Time', 'Model', 'Serial', 'IMEI 1', 'IMEI 2', 'MAC Wi-Fi', 'MAC Bluetooth', 'Storage (GB)', 'Battery (%)', 'OS', 'Model number'];

const stored = (key: string, model: string, ids: Record<string, unknown>) => ({
  model, os: 'Android 14', storage_gb: 256, battery_pct: 88.5,
  ids: { serial: '', imei: [], wifi_mac: '', bt_mac: '', model_number: '', ...ids }, key, at: '2026-12-14T02:05:00.000Z',
});
const PHONES = [
  stored('R5CT20X', 'Galaxy S23', { serial: 'R5CT20X', imei: ['356789104523418'], wifi_mac: 'A4:CF:99:12:3B:7E', model_number: 'SM-S911B' }),
  stored('356789104523426', 'Pixel 8', { imei: ['356789104523426', '356789104523434'], wifi_mac: 'C8:2A:DD:01:02:03' }),
];

async function openStock(options: MockBridgeOptions = {}, list: unknown[] = []): Promise<Page> {
  const page = await h.newPage({ locale: 'en-US', timezoneId: 'Asia/Ho_Chi_Minh' });
  await mockBridge(page, options);
  await page.addInitScript((value) => {
    if (!sessionStorage.getItem('seeded')) localStorage.setItem('tarnel.stock.v1', value);
    sessionStorage.setItem('seeded', '1');
  }, JSON.stringify(list));
  await page.goto(h.url());
  await page.locator('[data-nav="stock"]').click();
  await page.locator('[data-stock-list]').waitFor();
  return page;
}

const callsOf = async (page: Page, name: string) => (await bridgeCalls(page)).filter((c) => c.name === name).map((c) => c.args);
const csvCells = (text: string) => Papa.parse<string[]>(text.replace(/^\uFEFF/, ''), { newline: '\r\n', skipEmptyLines: true });
const rowKeys = (page: Page) => page.locator('[data-stock-row]').evaluateAll((rows) => rows.map((r) => r.getAttribute('data-stock-row')));
const addButton = (page: Page) => page.getByRole('button', { name: 'Add this computer to inventory' });

describe('inventory page', () => {
  it('adds this computer, writes its row to the stick file and lists it', async () => {
    const page = await openStock();
    await page.locator('[data-stock-usb]', { hasText: 'E:/Tarnel-kiem-kho.csv' }).waitFor();
    expect(await page.locator('[data-this-computer]').innerText()).toContain('Windows 11 Pro 23H2 · 12th Gen Intel(R) Core(TM) i7-1260P · RAM 16 GB · 511.1 GB · Battery 86.4%');
    await page.locator('[data-id-row="Serial"] svg[data-barcode]').waitFor();
    expect(await page.locator('[data-stock-list]').innerText()).toContain('No devices yet.');

    await addButton(page).click();
    await page.locator('[data-stock-added]', { hasText: 'Added, and written to the file on the USB drive: E:/Tarnel-kiem-kho.csv' }).waitFor();
    const [args] = (await callsOf(page, 'usb_stock_add')) as { key: string; header: string; row: string }[];
    expect(args.key).toBe('PF3KX27QZ');
    expect(csvCells(args.header).data).toEqual([HEADER]);
    const [row] = csvCells(args.row).data;
    expect(row.slice(1)).toEqual(['LENOVO ThinkPad T14 Gen 3', '="PF3KX27QZ"', '', '', 'A4:C3:F0:5E:12:9B', '', '511', '86', 'Windows 11 Pro 23H2', 'LENOVO_MT_21AH_BU_Think_FM_ThinkPad T14 Gen 3']);
    expect(row[0]).toMatch(/^\d{4}-\d\d-\d\d \d\d:\d\d$/);
    expect(args.row).toContain('"PF3KX27QZ"');

    expect(await page.locator('[data-stock-list]').innerText()).toContain('Inventory list · 1');
    expect(await rowKeys(page)).toEqual(['PF3KX27QZ']);
    await addButton(page).click();
    await expect.poll(async () => (await callsOf(page, 'usb_stock_add')).length).toBe(2);
    expect(await rowKeys(page)).toEqual(['PF3KX27QZ']);
    const list = await page.evaluate(() => JSON.parse(localStorage.getItem('tarnel.stock.v1')!));
    expect(list.map((e: { key: string; storage_gb: number }) => [e.key, e.storage_gb])).toEqual([['PF3KX27QZ', 511.1]]);
  });

  it.each([
    { name: 'the stick command fails', options: { reject: { usb_stock_add: 'io', usb_stock_file: 'io' } } },
    { name: 'no stick file can be written', options: { answers: { usb_stock_add: null, usb_stock_file: null } } },
  ])('keeps the entry and says so when $name', async ({ options }) => {
    const page = await openStock(options);
    await page.locator('[data-stock-usb]', { hasText: 'copy Tarnel to a USB drive' }).waitFor();
    await addButton(page).click();
    await page.locator('[data-stock-added]', { hasText: 'This computer was added to the list below.' }).waitFor();
    expect(await rowKeys(page)).toEqual(['PF3KX27QZ']);
  });

  it.each([
    { name: 'this_ids fails', options: { reject: { this_ids: 'no' } }, cards: 0, why: "Couldn't read this computer's identifiers" },
    {
      name: 'the computer has no serial', options: { answers: { this_ids: { serial: '', imei: [], wifi_mac: 'A4:C3:F0:5E:12:9B', bt_mac: '', model_number: '' } } },
      cards: 1, why: "This computer doesn't report a serial number",
    },
  ])('offers no add when $name, and says why', async ({ options, cards, why }) => {
    const page = await openStock(options);
    await page.locator('[data-stock-usb]', { hasText: 'E:/' }).waitFor();
    if (cards) await page.locator('[data-ids-card]').waitFor();
    expect(await page.locator('[data-ids-card]').count()).toBe(cards);
    expect(await addButton(page).isDisabled()).toBe(true);
    await page.locator('[data-stock-why]', { hasText: why }).waitFor();
  });

  it('warns about a device-management enrolment', async () => {
    const checks = [{ id: 'mdm', status: 'detected', detail: 'Intune|a@b.c', source: 'auto' }];
    const page = await openStock({ answers: { security_checks: checks } });
    expect(await page.locator('[data-stock-warn="mdm"]').innerText()).toBe('MDM / Intune: Detected');
  });

  it('exports the rows the search shows into Downloads and offers to show the file', async () => {
    const page = await openStock({}, PHONES);
    expect(await rowKeys(page)).toEqual(['R5CT20X', '356789104523426']);
    expect(await page.locator('[data-stock-row="356789104523426"]').innerText()).toContain('356789104523426 / 356789104523434');
    await page.getByPlaceholder('Search by last digits of serial / IMEI / MAC or model').fill(' 3b-7e ');
    expect(await rowKeys(page)).toEqual(['R5CT20X']);
    await page.locator('[data-stock-export]').click();
    await page.locator('[data-stock-saved]', { hasText: 'Saved to Downloads: tarnel-report.csv' }).waitFor();
    const [args] = (await callsOf(page, 'save_to_downloads')) as { name: string; content: string }[];
    const today = await page.evaluate(() => new Date().toLocaleDateString('sv-SE'));
    expect(args.name).toBe(`Tarnel-kiem-kho-${today}.csv`);
    expect(args.content.startsWith('\uFEFF')).toBe(true);
    expect(csvCells(args.content).data).toEqual([
      HEADER,
      ['2026-12-14 09:05', 'Galaxy S23', '="R5CT20X"', '="356789104523418"', '', 'A4:CF:99:12:3B:7E', '', '256', '89', 'Android 14', 'SM-S911B'],
    ]);
    await page.getByRole('button', { name: 'Show in folder' }).click();
    await expect.poll(() => callsOf(page, 'reveal_file')).toEqual([{ path: 'C:\\Users\\lan\\Downloads\\tarnel-report.csv' }]);

    await page.getByPlaceholder(/Search/).fill('nothing like this');
    expect(await rowKeys(page)).toEqual([]);
    expect(await page.locator('[data-stock-export]').isDisabled()).toBe(true);
  });

  it.each([
    { name: 'answers no path', first: null },
    { name: 'fails', first: { reject: 'denied' } },
  ])('says so when saving to Downloads $name, until a save works', async ({ first }) => {
    const page = await openStock({ sequences: { save_to_downloads: [first, 'C:\\Users\\lan\\Downloads\\a.csv'] } }, PHONES);
    const failed = page.getByRole('alert').filter({ hasText: "Couldn't save the file to the Downloads folder." });
    await page.locator('[data-stock-export]').click();
    await failed.waitFor();
    expect(await page.locator('[data-stock-saved]').count()).toBe(0);
    await page.locator('[data-stock-export]').click();
    await page.locator('[data-stock-saved]', { hasText: 'Saved to Downloads: a.csv' }).waitFor();
    expect(await failed.count()).toBe(0);
  });

  it('removes one entry, and clears the list on the second press', async () => {
    const page = await openStock({}, PHONES);
    await page.locator('[data-stock-row="R5CT20X"]').getByRole('button', { name: 'Remove' }).click();
    expect(await rowKeys(page)).toEqual(['356789104523426']);
    await page.getByRole('button', { name: 'Clear list' }).click();
    expect(await rowKeys(page)).toEqual(['356789104523426']);
    await page.getByRole('button', { name: 'Click again to clear all' }).click();
    await page.locator('[data-stock-list]', { hasText: 'No devices yet.' }).waitFor();
    expect(await page.evaluate(() => localStorage.getItem('tarnel.stock.v1'))).toBe('[]');
    await page.reload();
    await page.locator('[data-nav="stock"]').click();
    await page.locator('[data-stock-list]', { hasText: 'Inventory list · 0' }).waitFor();
  });

  it('copies a serial to the clipboard and draws its barcode at two pixels a module', async () => {
    const page = await openStock();
    await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: h.url() });
    const serial = page.locator('[data-id-row="Serial"]');
    await serial.getByRole('button', { name: 'Copy' }).click();
    await serial.getByRole('button', { name: 'Copied' }).waitFor();
    expect(await page.evaluate(() => navigator.clipboard.readText())).toBe('PF3KX27QZ');
    await serial.getByRole('button', { name: 'Copy' }).waitFor();
    // 9 characters: 11 × 9 + 35 modules and 20 of quiet zones.
    expect(await serial.getByRole('img', { name: 'PF3KX27QZ' }).evaluate((svg) => svg.getBoundingClientRect().width)).toBe(308);
  });
});
