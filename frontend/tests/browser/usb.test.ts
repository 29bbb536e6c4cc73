import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { advance, pauseClock, runUntil } from './fake-clock';
import { checkedPagesPerFile } from './harness';
import { bridgeCalls, mockBridge, releaseHeld, windowsAnswers, type MockBridgeOptions } from './mock-bridge';

const h = checkedPagesPerFile();

const MIB = 1 << 20;
const GIB = 1 << 30;
const STICK = (windowsAnswers().usb_list as Record<string, unknown>[])[0];
const E = 'E:\\';
const F = 'F:\\';
const G = 'G:\\';
const UNNAMED = { ...STICK, mount: F, name: '', fs: 'exfat', total_bytes: 64e9, free_bytes: 63.5e9 };
const THIRD = { ...STICK, mount: G, name: 'CARD' };

const IDLE = {
  running: false, mount: '', phase: '', target_bytes: 0, written_bytes: 0, verified_bytes: 0, bad_bytes: 0,
  first_bad_at: null, write_mbs: null, read_mbs: null, error: null,
};
const run = (over: Record<string, unknown>) => ({ ...IDLE, running: true, mount: E, phase: 'write', target_bytes: GIB, ...over });
const WRITE_0 = run({});
const WRITE_HALF = run({ written_bytes: GIB / 2, write_mbs: 21 });
const READ_QUARTER = run({ phase: 'read', written_bytes: GIB, verified_bytes: GIB / 4, write_mbs: 22, read_mbs: 95 });
const ended = (over: Record<string, unknown>) => ({ ...READ_QUARTER, running: false, phase: 'done', ...over });

async function openUsb(options: MockBridgeOptions, clock = false): Promise<Page> {
  const page = await h.newPage({ locale: 'en-US' });
  if (clock) await page.clock.install();
  await mockBridge(page, options);
  await page.goto(h.url());
  await page.locator('[data-nav="storage"]').click();
  await page.locator('[data-page="usb"]').waitFor();
  return page;
}

const drive = (page: Page, mount: string) => page.locator(`[data-drive=${JSON.stringify(mount)}]`);
const callsOf = async (page: Page, name: string) => (await bridgeCalls(page)).filter((c) => c.name === name);
const count = async (page: Page, name: string) => (await callsOf(page, name)).length;
const disabled = (page: Page, css: string) => page.locator(`[data-page="usb"] ${css}`).evaluateAll((els) => els.map((e) => (e as HTMLButtonElement).disabled));
const seen = (page: Page, css: string) => async () => (await page.locator(css).count()) > 0;

describe('USB drives page', () => {
  it('lists the drives and measures each one on its own', async () => {
    const page = await openUsb({
      answers: { usb_list: [STICK, UNNAMED, THIRD] },
      sequences: { usb_speed: [{ write_mbs: 24, read_mbs: 98, error: null }, { write_mbs: null, read_mbs: null, error: 'no_space' }, { reject: 'task failed' }] },
      held: { usb_speed: 1 },
    });
    await drive(page, G).waitFor();
    expect(await drive(page, E).locator('[data-drive-title]').innerText()).toBe('KINGSTON');
    expect(await drive(page, F).locator('[data-drive-title]').innerText()).toBe(F);
    expect(await drive(page, F).innerText()).toContain('F:\\ · EXFAT · claims 64 GB · free 63.5 GB');
    expect(await page.locator('[data-usb-tips]').innerText()).toContain('• Plug into a USB 3 / USB-C port to measure the real speed.');

    await drive(page, E).locator('[data-measure]').click();
    expect(await drive(page, E).locator('[data-measure]').innerText()).toBe('Measuring…');
    expect(await drive(page, E).locator('[data-measure]').isDisabled()).toBe(true);
    await drive(page, F).locator('[data-measure]').click();
    await drive(page, G).locator('[data-measure]').click();
    await releaseHeld(page, 'usb_speed');

    await drive(page, E).locator('[data-speed]').waitFor();
    expect(await drive(page, E).locator('[data-speed]').innerText()).toMatch(/Write\s+24 MB\/s\s+Read\s+98 MB\/s\s+USB 3.0 level/);
    await drive(page, F).locator('[data-speed-error="no_space"]').waitFor();
    expect(await drive(page, F).innerText()).toContain('Too little free space to measure.');
    expect(await drive(page, F).locator('[data-speed], [data-class]').count()).toBe(0);
    await drive(page, G).locator('[data-speed-error="io"]').waitFor();
    expect(await drive(page, G).innerText()).toContain("Can't write / read (read-only or faulty drive).");
    expect((await callsOf(page, 'usb_speed')).map((c) => c.args)).toEqual([{ mount: E }, { mount: F }, { mount: G }]);

    // The measured speeds shorten the estimate: 30,982 MB at 24 and 98 MB/s is 27 min; untested 63.5 GB at 30 and 90 is 47.
    await drive(page, E).locator('[data-verify]').click();
    expect(await drive(page, E).locator('[data-confirm]').innerText()).toContain('Fill 31 GB of free space, then read back (~27 min).');
    await drive(page, F).locator('[data-verify]').click();
    expect(await drive(page, E).locator('[data-confirm]').count()).toBe(0);
    expect(await drive(page, F).locator('[data-confirm]').innerText()).toContain('(~47 min)');
    await drive(page, F).locator('[data-verify]').click();
    expect(await page.locator('[data-confirm]').count()).toBe(0);
  });

  it.each([
    { name: 'no drive', options: { answers: { usb_list: [] } } },
    { name: 'a failed list', options: { reject: { usb_list: 'task failed' } } },
  ])('shows the empty state for $name', async ({ options }) => {
    const page = await openUsb(options);
    await page.locator('[data-no-drives]').waitFor();
    expect(await page.locator('[data-no-drives]').innerText()).toMatch(/No USB \/ external drive found\s+Plug in a USB stick/);
  });

  it('clears the list on Refresh and reads it again', async () => {
    const page = await openUsb({ sequences: { usb_list: [[], [STICK]] }, held: { usb_list: 2 } });
    await page.locator('[data-no-drives]').waitFor();
    await page.locator('[data-refresh]').click();
    await page.locator('[data-page="usb"] [data-waiting]').waitFor();
    expect(await page.locator('[data-no-drives]').count()).toBe(0);
    await releaseHeld(page, 'usb_list');
    await drive(page, E).waitFor();
    expect(await page.locator('[data-page="usb"] [data-waiting]').count()).toBe(0);
  });

  it.each([
    { name: 'a real drive', last: ended({ verified_bytes: GIB, read_mbs: 96 }), kind: 'real', texts: ['Real capacity, not a fake', 'Wrote and read back 1.1 GB correctly.', 'Write 22 MB/s · Read 96 MB/s'] },
    {
      name: 'a fake drive by bad bytes',
      last: ended({ target_bytes: 16e9, written_bytes: 16e9, verified_bytes: 8e9, bad_bytes: 8e9, first_bad_at: 8e9, read_mbs: null }),
      kind: 'fake',
      texts: ['FAKE drive — real capacity is smaller than claimed', 'Data is only correct up to ~8 GB, the rest is lost (8 GB wrong).', 'Write 22 MB/s · Read 0 MB/s'],
    },
    {
      name: 'a fake drive by a write error',
      last: ended({ written_bytes: 512 * MIB, verified_bytes: 512 * MIB, error: 'write_error_at:536870912' }),
      kind: 'fake',
      texts: ['FAKE drive', 'Data is only correct up to ~537 MB'],
    },
    { name: 'a cancelled run', last: ended({ phase: 'cancelled' }), kind: 'cancelled', texts: ['Cancelled, test files deleted.'] },
    { name: 'a run without room', last: ended({ phase: 'error', error: 'no_space', target_bytes: 0, written_bytes: 0, verified_bytes: 0 }), kind: 'failed', texts: ['Too little free space to measure.'] },
    { name: 'a read-only drive', last: ended({ phase: 'error', error: 'mkdir:Read-only file system (os error 30)', written_bytes: 0, verified_bytes: 0 }), kind: 'failed', texts: ["Can't write / read"] },
  ])('runs a verification through writing and reading to $name', async ({ last, kind, texts }) => {
    const page = await openUsb({ sequences: { usb_verify_status: [IDLE, WRITE_0, WRITE_HALF, READ_QUARTER, last] } }, true);
    await drive(page, E).waitFor();
    await pauseClock(page);
    await runUntil(page, async () => (await count(page, 'usb_verify_status')) === 1, 1000);
    expect(await page.locator('[data-verify-card]').count()).toBe(0);

    await drive(page, E).locator('[data-verify]').click();
    expect(await drive(page, E).locator('[data-confirm]').innerText()).toContain("Fill 31 GB of free space, then read back (~23 min). Your files aren't touched. Don't unplug.");
    await drive(page, E).locator('[data-start]').click();
    const card = drive(page, E).locator('[data-verify-card]');
    await runUntil(page, seen(page, '[data-verify-card="running"]'), 1000);
    expect(await page.locator('[data-confirm]').count()).toBe(0);
    expect((await callsOf(page, 'usb_verify_start')).map((c) => c.args)).toEqual([{ mount: E, maxGb: 0 }]);
    expect(await card.innerText()).toContain('Writing test files…');
    expect(await card.locator('[data-progress]').innerText()).toBe('0 KB / 1.1 GB');
    expect(await disabled(page, 'button[data-measure], button[data-verify]')).toEqual([true, true]);

    const progress = (text: string) => async () => (await card.locator('[data-progress]').innerText()) === text;
    await runUntil(page, progress('537 MB / 1.1 GB · Write 21 MB/s'), 1500);
    await runUntil(page, progress('268 MB / 1.1 GB · Write 22 MB/s · Read 95 MB/s'), 1500);
    expect(await card.innerText()).toContain('Reading back and comparing…');
    expect(await count(page, 'usb_list')).toBe(1);

    await runUntil(page, seen(page, `[data-verify-card="${kind}"]`), 1500);
    for (const text of texts) expect(await card.innerText()).toContain(text);
    expect(await card.locator('[data-verdict]').count()).toBe(kind === 'real' || kind === 'fake' ? 1 : 0);
    await runUntil(page, async () => (await count(page, 'usb_list')) === 2, 1000);
    expect(await disabled(page, 'button[data-measure], button[data-verify]')).toEqual([false, false]);

    const polls = await count(page, 'usb_verify_status');
    await advance(page, 3000);
    expect(await count(page, 'usb_verify_status')).toBe(polls);
    expect(await page.locator('[data-drive-title]').innerText()).toBe('KINGSTON');
  });

  it('asks the verifier to stop and keeps the card until it has stopped', async () => {
    const page = await openUsb({ sequences: { usb_verify_status: [IDLE, WRITE_0, WRITE_HALF, WRITE_HALF, ended({ phase: 'cancelled', written_bytes: GIB / 2 })] } }, true);
    await drive(page, E).waitFor();
    await pauseClock(page);
    await drive(page, E).locator('[data-verify]').click();
    await drive(page, E).locator('[data-start]').click();
    await runUntil(page, seen(page, '[data-verify-card="running"]'), 1000);

    await drive(page, E).locator('[data-verify-card] button').click();
    await runUntil(page, async () => (await count(page, 'usb_verify_cancel')) === 1, 1000);
    await advance(page, 1000);
    expect(await drive(page, E).locator('[data-verify-card]').getAttribute('data-verify-card')).toBe('running');
    await runUntil(page, seen(page, '[data-verify-card="cancelled"]'), 3000);
    expect(await drive(page, E).locator('[data-verify-card]').innerText()).toBe('Cancelled, test files deleted.');
  });

  it('adopts a running verification when the page is opened again, and not a finished one', async () => {
    const done = ended({ verified_bytes: GIB, read_mbs: 96 });
    const later = run({ phase: 'read', written_bytes: GIB, verified_bytes: GIB / 2, write_mbs: 22, read_mbs: 95 });
    const page = await openUsb({ sequences: { usb_verify_status: [READ_QUARTER, READ_QUARTER, later, done] } }, true);
    const card = drive(page, E).locator('[data-verify-card]');
    await card.waitFor();
    await pauseClock(page);
    expect(await card.locator('[data-progress]').innerText()).toContain('268 MB / 1.1 GB');
    expect(await disabled(page, 'button[data-measure], button[data-verify]')).toEqual([true, true]);
    await advance(page, 1000);
    await runUntil(page, async () => (await count(page, 'usb_verify_status')) === 2, 1000);

    await page.locator('[data-nav="overview"]').click();
    await page.locator('[data-page="usb"]').waitFor({ state: 'detached' });
    await advance(page, 3000);
    expect(await count(page, 'usb_verify_status')).toBe(2);

    await page.locator('[data-nav="storage"]').click();
    await runUntil(page, async () => (await card.locator('[data-progress]').count()) > 0 && (await card.locator('[data-progress]').innerText()).startsWith('537 MB'), 1000);
    await runUntil(page, seen(page, '[data-verify-card="real"]'), 2000);

    await page.locator('[data-nav="overview"]').click();
    await page.locator('[data-page="usb"]').waitFor({ state: 'detached' });
    const asked = await count(page, 'usb_verify_status');
    await page.locator('[data-nav="storage"]').click();
    await runUntil(page, async () => (await count(page, 'usb_verify_status')) > asked && (await seen(page, '[data-drive]')()), 1000);
    await advance(page, 2000);
    expect(await page.locator('[data-verify-card]').count()).toBe(0);
    expect(await disabled(page, 'button[data-measure], button[data-verify]')).toEqual([false, false]);
  });

  it('allows no second start while a start is pending or a run is going', async () => {
    const page = await openUsb(
      { answers: { usb_list: [STICK, UNNAMED] }, sequences: { usb_verify_status: [IDLE, WRITE_0] }, delays: { usb_verify_start: 1500 } },
      true,
    );
    await drive(page, F).waitFor();
    await pauseClock(page);
    await drive(page, F).locator('[data-verify]').click();
    await drive(page, E).locator('[data-verify]').click();
    await drive(page, E).locator('[data-start]').click();
    expect(await disabled(page, 'button[data-measure], button[data-verify]')).toEqual([true, true, true, true]);
    await runUntil(page, seen(page, '[data-verify-card="running"]'), 3000);
    expect(await drive(page, F).locator('[data-verify-card]').count()).toBe(0);
    expect(await disabled(page, 'button[data-measure], button[data-verify]')).toEqual([true, true, true, true]);
    expect(await count(page, 'usb_verify_start')).toBe(1);
  });

  it('shows nothing when the verifier refuses to start', async () => {
    const page = await openUsb({ answers: { usb_verify_start: false }, sequences: { usb_verify_status: [IDLE, WRITE_0] } }, true);
    await drive(page, E).waitFor();
    await pauseClock(page);
    await drive(page, E).locator('[data-verify]').click();
    await drive(page, E).locator('[data-start]').click();
    await runUntil(page, async () => (await count(page, 'usb_verify_start')) === 1, 1000);
    await advance(page, 3000);
    expect(await page.locator('[data-confirm], [data-verify-card]').count()).toBe(0);
    expect(await count(page, 'usb_verify_status')).toBe(1);
    expect(await disabled(page, 'button[data-measure], button[data-verify]')).toEqual([false, false]);
  });

  it('shows a run whose drive is gone nowhere, and still blocks a new one', async () => {
    const page = await openUsb({ answers: { usb_verify_status: run({ mount: 'H:\\' }) } });
    await drive(page, E).waitFor();
    await expect.poll(() => disabled(page, 'button[data-measure], button[data-verify]')).toEqual([true, true]);
    expect(await page.locator('[data-verify-card]').count()).toBe(0);
  });
});
