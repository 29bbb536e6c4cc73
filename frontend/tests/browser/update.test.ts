import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { checkedPagesPerFile } from './harness';
import { bridgeCalls, mockBridge, releaseHeld, type MockBridgeOptions } from './mock-bridge';

const h = checkedPagesPerFile();

const OFFER = { version: '0.4.0', current_version: '0.3.3', notes: 'Faster checks', pub_date: null };
const started = (length: number | null) => ({ event: 'Started', data: { content_length: length } });
const chunk = (length: number) => ({ event: 'Progress', data: { chunk_length: length } });

async function open(bridge?: MockBridgeOptions) {
  const page = await h.newPage();
  if (bridge) await mockBridge(page, bridge);
  await page.goto(h.url() + '/');
  await page.locator('.topbar .ttl').filter({ hasText: /^Overview$/ }).waitFor();
  return page;
}

async function settings(page: Page) {
  await page.locator('[data-nav="settings"]').click();
  return page.locator('[data-update]');
}

const calls = async (page: Page) => (await bridgeCalls(page)).map((c) => c.name);

describe('the update box', () => {
  it('reads "dev" in a browser and never finds an update', async () => {
    const page = await open();
    const box = await settings(page);
    await expect.poll(() => box.locator('.cap').first().textContent()).toMatch(/^Tarnel dev · /);
    await box.getByRole('button', { name: 'Check for updates' }).click();
    await box.getByText('You have the latest version').waitFor();
    expect(await page.locator('.topbar .btn.primary').count()).toBe(0);
  });

  it('shows the latest version when there is no newer one', async () => {
    const page = await open({ answers: { 'host.updater.check': null } });
    const box = await settings(page);
    await expect.poll(() => box.locator('.cap').first().textContent()).toMatch(/^Tarnel 0\.3\.3 · /);
    await box.getByRole('button', { name: 'Check for updates' }).click();
    await box.getByText('You have the latest version').waitFor();
    expect(await page.locator('.topbar .btn.primary').count()).toBe(0);
  });

  it('says what a failed check met, and checks again on "Try again"', async () => {
    const page = await open({
      sequences: {
        // The first is the shell's own check at start.
        'host.updater.check': [
          { reject: 'unreachable: timed out' },
          { reject: 'unreachable: the update manifest could not be read: Connection refused' },
          { reject: 'server error: the update manifest could not be read: the server answered with status 500' },
          null,
        ],
      },
    });
    const box = await settings(page);
    await box.getByRole('button', { name: 'Check for updates' }).click();
    await box.getByRole('alert').filter({ hasText: "Couldn't check for updates: the update address couldn't be reached." }).waitFor();
    expect(await box.innerText()).not.toContain('You have the latest version');
    expect(await page.locator('.topbar .btn.primary').count()).toBe(0);
    await box.getByRole('button', { name: 'Try again' }).click();
    await box.getByRole('alert').filter({ hasText: "Couldn't check for updates: the update server answered with an error." }).waitFor();
    await box.getByRole('button', { name: 'Try again' }).click();
    await box.getByText('You have the latest version').waitFor();
    expect(await box.getByRole('alert').count()).toBe(0);
  });

  it.each([
    ['a known length', [started(200), chunk(100)], 'Downloading… 50%'],
    ['no length', [started(null), chunk(100)], 'Downloading… 0%'],
  ])('finds, installs with %s and restarts', async (_what, events, progress) => {
    const page = await open({
      answers: { 'host.updater.check': OFFER, 'host.updater.download_and_install': null },
      events: { 'host.updater.download_and_install': events },
      held: { 'host.updater.download_and_install': 1 },
    });
    await page.locator('.topbar .btn.primary').filter({ hasText: 'Update 0.4.0' }).click();
    await page.locator('.topbar .ttl').filter({ hasText: /^Settings$/ }).waitFor();
    const box = page.locator('[data-update]');
    expect(await box.getAttribute('data-update')).toBe('idle');
    await box.getByRole('button', { name: 'Check for updates' }).click();
    await box.getByText('Version 0.4.0 available').waitFor();
    await box.getByRole('button', { name: 'Install and restart' }).click();
    await box.getByRole('status').filter({ hasText: progress }).waitFor();
    expect(await box.getByRole('button').count()).toBe(0);
    await releaseHeld(page, 'host.updater.download_and_install');
    await expect.poll(() => calls(page)).toContain('host.process.restart');
    const names = await calls(page);
    expect(names.indexOf('host.process.restart')).toBeGreaterThan(names.indexOf('host.updater.download_and_install'));
    expect(names.filter((n) => n === 'host.updater.check')).toHaveLength(2);
  });

  it('shows the error and keeps running when the installation fails', async () => {
    const page = await open({
      answers: { 'host.updater.check': OFFER },
      reject: { 'host.updater.download_and_install': "the update's signature does not verify" },
    });
    const box = await settings(page);
    await box.getByRole('button', { name: 'Check for updates' }).click();
    await box.getByRole('button', { name: 'Install and restart' }).click();
    await box.getByText('Update failed. Try again later.').waitFor();
    await box.getByRole('button', { name: 'Check for updates' }).waitFor();
    expect(await calls(page)).not.toContain('host.process.restart');
  });
});
