import { describe, expect, it } from 'vitest';
import type { BrowserContextOptions, Page } from 'playwright-core';
import type { Report } from '../../src/report/report';
import { checkedPagesPerFile } from './harness';
import { bridgeCalls, mockBridge, releaseHeld, WINDOWS_AGENT, windowsAnswers, type MockBridgeOptions } from './mock-bridge';
import { NOTHING_READ } from './linux-answers';
import { windowsReport } from './result-report';

const h = checkedPagesPerFile();
const UNREAD = "This couldn't be read on this computer.";

const fixtures = windowsAnswers();

async function open(options: MockBridgeOptions = {}, context: BrowserContextOptions = {}, report?: Report): Promise<Page> {
  const page = await h.newPage({ locale: 'en-US', ...context });
  await mockBridge(page, { answers: NOTHING_READ, ...options });
  if (report) await page.addInitScript((text) => localStorage.setItem('tarnel.reports.v1', text), JSON.stringify([report]));
  await page.goto(h.url());
  return page;
}

const part = (page: Page, id: string) => page.locator(`#part-${id}`);

/** Opens every folded part of the page shown. */
async function unfoldAll(page: Page): Promise<void> {
  const folded = page.locator('.content section[id^="part-"] > * > button[aria-expanded="false"]');
  while ((await folded.count()) > 0) await folded.first().click();
}

// A waiting card, a loading line or a reading text left on a page.
const WAITING = '.content [data-waiting], .content [data-crashes-loading], .content [data-apps="loading"]';
const READING = /Reading device info…|Đang đọc thông tin máy…|Reading detailed specs|Đang đọc cấu hình chi tiết|Reading installed apps…|Đang đọc danh sách ứng dụng…/;

describe('a root command that answers without data', () => {
  it('win_extra answering null: waiting while it runs, then the unread card on graphics and upgrade', async () => {
    const page = await open({ held: { win_extra: 1 } });
    await page.locator('[data-nav="specs"]').click();
    await part(page, 'graphics').locator('[data-waiting]').waitFor();
    await releaseHeld(page, 'win_extra');
    await part(page, 'graphics').locator('[data-unread]').waitFor();
    for (const id of ['graphics', 'upgrade']) {
      expect(await part(page, id).locator('[data-unread]').innerText()).toBe(UNREAD);
      expect(await part(page, id).locator('[data-waiting]').count()).toBe(0);
    }
    expect(await part(page, 'specs').locator('[data-unread]').innerText()).toBe(UNREAD);
  });

  const ROOT_COMMANDS = ['device_info', 'security_checks', 'deep_info', 'hardware_details', 'win_extra', 'system_crashes', 'list_apps', 'startup_items'];
  const everyRootFailing = Object.fromEntries(ROOT_COMMANDS.map((name) => [name, 'failed']));

  it.each([
    { lang: 'en', answers: 'the readers found nothing', options: {} },
    { lang: 'vi', answers: 'the readers found nothing', options: {} },
    { lang: 'en', answers: 'every root command failed', options: { reject: everyRootFailing } },
    { lang: 'vi', answers: 'every root command failed', options: { reject: everyRootFailing } },
  ])('every page in $lang, when $answers, settles on content or the unread card, never a waiting card', async ({ lang, options }) => {
    const page = await open(options, { locale: lang === 'en' ? 'en-US' : 'vi-VN' });
    const items = await page.locator('.side [data-nav]').evaluateAll((els) => els.map((e) => e.getAttribute('data-nav')!));
    for (const item of items) {
      await page.locator(`[data-nav="${item}"]`).click();
      await unfoldAll(page);
      await expect
        .poll(async () => ({ item, waiting: await page.locator(WAITING).count(), reading: READING.test(await page.locator('.content').innerText()) }))
        .toEqual({ item, waiting: 0, reading: false });
    }
  });
});

describe('what could not be checked reads as such, in a neutral colour', () => {
  it('the crashes page: no green tick, no level, no counts as facts', async () => {
    const page = await open();
    await page.locator('[data-nav="crashes"]').click();
    const crashes = part(page, 'crashes');
    expect(await crashes.locator('[data-level]').getAttribute('data-level')).toBe('unread');
    expect(await crashes.locator('[data-verdict]').innerText()).toBe("Couldn't read the error log");
    expect(await crashes.locator('[data-level] .cap').innerText()).toBe("Couldn't check");
    expect(await crashes.innerText()).not.toContain('Normal');
    expect(await crashes.locator('[data-count="unread"]').allInnerTexts()).toEqual(['–', '–', '–', '–']);
  });

  it('the apps and startup pages', async () => {
    const page = await open();
    await page.locator('[data-nav="storage"]').click();
    await part(page, 'apps').getByRole('button', { name: 'Show apps' }).click();
    expect(await part(page, 'apps').locator('[data-apps="unread"]').innerText()).toBe(UNREAD);
    expect(await part(page, 'apps').locator('.pghead').innerText()).toContain("Couldn't check");
    await page.locator('[data-nav="crashes"]').click();
    await part(page, 'startup').getByRole('button', { name: 'Show startup' }).click();
    expect(await part(page, 'startup').locator('[data-unread]').innerText()).toBe(UNREAD);
    expect(await part(page, 'startup').innerText()).not.toContain('No startup items found.');
  });

  it('the security banner and the management card', async () => {
    const page = await open();
    await page.locator('[data-nav="security"]').click();
    expect(await page.locator('[data-banner]').getAttribute('data-banner')).toBe('unchecked');
    expect(await page.locator('.content').innerText()).not.toContain('No signs of tampering');
    expect(await page.locator('[data-mdm]').getAttribute('data-mdm')).toBe('unknown');
  });

  it('the software updates with no source answering', async () => {
    const page = await open();
    await page.locator('[data-nav="specs"]').click();
    await page.getByRole('button', { name: 'Check for updates' }).click();
    const panel = page.locator('[data-panel="software"]');
    await panel.waitFor();
    expect(await panel.locator('[data-unchecked]').allInnerTexts()).toEqual(["Couldn't check", "Couldn't check"]);
    expect(await panel.innerText()).not.toContain('All up to date');
  });

  it('the result page: drivers of an inventory that never ran, and a hard disk kept at the HDD level', async () => {
    const disk: Report['device']['disks'][number] = { name: 'ST1000', mount: 'C:\\', total_gb: 931, avail_gb: 400, kind: 'hdd' };
    const report = windowsReport({
      device: { ...(fixtures.device_info as Report['device']), disks: [disk] },
      details: NOTHING_READ.hardware_details as Report['details'],
      bench: { disk_write_mbs: 900, disk_read_mbs: 3100, cpu_single: 900, cpu_multi: 7000, threads: 8, cpu_sustain_pct: 95 },
      deductions: [],
      score: 100,
    });
    const page = await open({}, {}, report);
    await page.locator('.brand button').click();
    const driver = page.locator('[data-group="notChecked"] [data-line="driver"]');
    expect(await driver.getAttribute('data-tone')).toBe('na');
    expect(await driver.innerText()).toContain("Couldn't check");
    expect(await page.locator('[data-group="hw"] [data-line="driver"]').count()).toBe(0);
    expect(await page.locator('[data-panel="perf"] [data-line="disk"] .chip').innerText()).toBe('HDD level');
    expect(await page.locator('[data-insight="ins.hdd"]').count()).toBe(1);
  });
});

describe('buttons only where their target exists', () => {
  it.each([
    { system: 'this Linux window', context: {}, offered: false },
    { system: 'a Windows window', context: { userAgent: WINDOWS_AGENT }, offered: true },
  ])('Storage Sense and Access work or school in $system', async ({ context, offered }) => {
    const page = await open({ answers: {} }, context);
    await page.locator('[data-nav="storage"]').click();
    await part(page, 'storage').locator('[data-open="trash"]').waitFor();
    expect(await part(page, 'storage').locator('[data-open="storage"]').count()).toBe(offered ? 1 : 0);
    await page.locator('[data-nav="security"]').click();
    await page.locator('[data-tips]').waitFor();
    expect(await page.getByRole('button', { name: 'Open Access work or school' }).count()).toBe(offered ? 1 : 0);
    if (offered) {
      await part(page, 'lock').getByRole('button', { name: 'Open Access work or school' }).click();
      await expect.poll(async () => (await bridgeCalls(page)).filter((c) => c.name === 'open_system').map((c) => c.args)).toEqual([{ target: 'workaccess' }]);
    }
  });

  it('no "Copy serial" without a serial', async () => {
    const page = await open();
    await page.locator('[data-nav="security"]').click();
    await page.locator('[data-warranty]').waitFor();
    expect(await page.getByRole('button', { name: 'Copy serial' }).count()).toBe(0);
  });
});
