import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { advance, pauseClock, runUntil } from './fake-clock';
import { checkedPagesPerFile } from './harness';
import { bridgeCalls, mockBridge, windowsAnswers, type MockBridgeOptions } from './mock-bridge';

const h = checkedPagesPerFile();

const windows = windowsAnswers().device_info as Record<string, unknown>;
const ANDROID = { ...windows, platform: 'android', model: 'Google Pixel 8', os_name: 'Android', os_version: '15' };
const IPHONE = { ...windows, platform: 'ios', model: 'iPhone 15 Pro', os_name: 'iOS', os_version: '18.2' };
const IPAD = { ...IPHONE, model: 'iPad Pro 13-inch (M4)', os_name: 'iPadOS' };

/** On a phone the sidebar sits behind the menu button. */
async function nav(page: Page, id: string): Promise<void> {
  await page.getByRole('button', { name: 'Menu' }).click();
  await page.locator(`[data-nav="${id}"]`).click();
}

async function openTests(device: object, options: MockBridgeOptions = {}): Promise<Page> {
  const page = await h.newPage({ locale: 'en-US' });
  await page.clock.install();
  await mockBridge(page, { ...options, answers: { device_info: device, ...options.answers } });
  await page.goto(h.url() + '/');
  await nav(page, 'deep');
  await page.locator('[data-test-row]').first().waitFor();
  return page;
}

async function openTest(device: object, id: string, options?: MockBridgeOptions): Promise<Page> {
  const page = await openTests(device, options);
  await page.locator(`[data-test-row="${id}"] button`).click();
  return page;
}

const rows = (page: Page) => page.locator('[data-test-row]').evaluateAll((els) => els.map((e) => e.getAttribute('data-test-row')));
const pass = (page: Page) => page.locator('[data-answer="pass"]');
const resultOf = (page: Page, id: string) => page.locator(`[data-test-row="${id}"] [data-result]`);
const overlay = (page: Page) => page.locator('[data-touch-overlay]');

/**
 * A press inside each of `cells` that misses the stop button, all in one page script: one round trip
 * for the lot, so a loaded machine does not turn 72 presses into the test's time.
 */
async function pressCells(page: Page, cells: number[]): Promise<void> {
  await page.locator('[data-touch-overlay]').evaluate((overlay, list) => {
    const box = overlay.getBoundingClientRect();
    const stop = overlay.querySelector('[data-touch-stop]')!.getBoundingClientRect();
    const [w, h] = [box.width / 6, box.height / 12];
    const inStop = ([x, y]: number[]) => x >= stop.left && x <= stop.right && y >= stop.top && y <= stop.bottom;
    for (const cell of list) {
      const [left, top] = [box.left + (cell % 6) * w, box.top + Math.floor(cell / 6) * h];
      const corners = [[4, 4], [w - 4, 4], [4, h - 4], [w - 4, h - 4]].map(([dx, dy]) => [left + dx, top + dy]);
      const [clientX, clientY] = corners.find((p) => !inStop(p))!;
      const init = { bubbles: true, cancelable: true, clientX, clientY, pointerType: 'mouse', buttons: 1, isPrimary: true };
      overlay.dispatchEvent(new PointerEvent('pointerdown', init));
      overlay.dispatchEvent(new PointerEvent('pointerup', { ...init, buttons: 0 }));
    }
  }, cells);
}

const range = (from: number, to: number) => Array.from({ length: to - from }, (_, i) => from + i);

/** Drags along the top edge of each row of cells, in one page script: a pointer down, 24 moves, up. */
async function swipeRows(page: Page, rows: number[]): Promise<void> {
  await page.locator('[data-touch-overlay]').evaluate((overlay, list) => {
    const box = overlay.getBoundingClientRect();
    const at = (x: number, y: number, buttons: number) =>
      ({ bubbles: true, cancelable: true, clientX: x, clientY: y, pointerType: 'mouse', buttons, isPrimary: true });
    for (const row of list) {
      const y = box.top + (row * box.height) / 12 + 3;
      const [from, to] = [box.left + 2, box.right - 2];
      overlay.dispatchEvent(new PointerEvent('pointerdown', at(from, y, 1)));
      for (let step = 1; step <= 24; step++) overlay.dispatchEvent(new PointerEvent('pointermove', at(from + ((to - from) * step) / 24, y, 1)));
      overlay.dispatchEvent(new PointerEvent('pointerup', at(to, y, 0)));
    }
  }, rows);
}

describe('phone test lists', () => {
  it.each([
    { name: 'Android', device: ANDROID, want: ['display', 'touch', 'speaker', 'mic', 'camera', 'vibrate', 'buttons'] },
    { name: 'iPhone', device: IPHONE, want: ['parts', 'display', 'touch', 'speaker', 'mic', 'camera', 'vibrate'] },
    { name: 'iPad', device: IPAD, want: ['parts', 'display', 'touch', 'speaker', 'mic', 'camera'] },
  ])('$name', async ({ device, want }) => {
    const page = await openTests(device);
    expect(await rows(page)).toEqual(want);
  });
});

describe('touch test', () => {
  it('the stop button marks nothing; 71 squares ask and keep Pass off; all 72 end the run and pass', async () => {
    const page = await openTest(ANDROID, 'touch');
    expect(await page.locator('[data-answer="absent"]').count()).toBe(0);
    await page.getByRole('button', { name: 'Start swiping' }).click();
    await page.locator('[data-touch-stop]').click();
    await overlay(page).waitFor({ state: 'detached' });
    expect(await page.locator('[data-touch-count]').count()).toBe(0);

    await page.getByRole('button', { name: 'Start swiping' }).click();
    await swipeRows(page, range(0, 11));
    await pressCells(page, range(66, 71));
    expect(await page.locator('[data-touch-stop]').innerText()).toBe('Stop · 71/72');
    await page.locator('[data-touch-stop]').click();
    expect(await page.locator('[data-touch-count]').innerText()).toBe('71/72 squares');
    await page.getByText('That may be a dead touch zone').waitFor();
    expect(await pass(page).isDisabled()).toBe(true);

    await page.getByRole('button', { name: 'Swipe again' }).click();
    expect(await page.locator('[data-touch-stop]').innerText()).toBe('Stop · 0/72');
    await pressCells(page, range(0, 72));
    await overlay(page).waitFor({ state: 'detached' });
    expect(await page.locator('[data-touch-count].chip.ok').innerText()).toBe('72/72 squares');
    expect(await page.getByText('That may be a dead touch zone').count()).toBe(0);
    await pass(page).click();
    expect(await resultOf(page, 'touch').getAttribute('data-result')).toBe('pass');
  });

  it('leaving during a run removes the overlay', async () => {
    const page = await openTest(ANDROID, 'touch');
    await page.getByRole('button', { name: 'Start swiping' }).click();
    await pressCells(page, [0]);
    // The overlay covers the window, so the shell's Back button is pressed from a script.
    await page.evaluate(() => (document.querySelector('.topbar [aria-label="Back"]') as HTMLElement).click());
    await overlay(page).waitFor({ state: 'detached' });
  });
});

describe('vibration test', () => {
  it.each([
    { name: 'false, as on this platform', options: {}, presses: 1, warned: true, passes: false },
    { name: 'a failing call', options: { reject: { phone_vibrate: 'no motor' } }, presses: 1, warned: true, passes: false },
    { name: 'false, then true', options: { sequences: { phone_vibrate: [false, true] } }, presses: 2, warned: false, passes: true },
  ])('$name', async ({ options, presses, warned, passes }) => {
    const page = await openTest(ANDROID, 'vibrate', options);
    await page.getByRole('button', { name: 'Vibrate' }).click();
    for (let i = 1; i < presses; i++) {
      await page.locator('[data-vibrate-none]').waitFor();
      await page.getByRole('button', { name: 'Vibrate again' }).click();
    }
    await expect.poll(async () => (await bridgeCalls(page)).filter((c) => c.name === 'phone_vibrate').length).toBe(presses);
    await expect.poll(() => page.locator('[data-vibrate-none]').count()).toBe(warned ? 1 : 0);
    expect(await pass(page).isEnabled()).toBe(passes);
  });
});

describe('volume-button test', () => {
  it('lights each button the polls report, passes only with both, and stops on leaving', async () => {
    const keys = [[], ['volume_up'], { reject: 'gone' }, ['volume_up'], ['volume_up', 'volume_down']];
    const page = await openTests(ANDROID, { sequences: { phone_keys: keys } });
    // Only the steps below move the clock, so no poll's answer goes unseen however loaded the machine.
    await pauseClock(page);
    await page.locator('[data-test-row="buttons"] button').click();
    const done = (name: string) => page.locator(`[data-button="${name}"]`).getAttribute('data-done');
    const until = (name: string, value: string) => runUntil(page, async () => (await done(name)) === value, 3_000, 50);
    await until('volume_up', 'true');
    expect(await done('volume_down')).toBe('false');
    expect(await pass(page).isDisabled()).toBe(true);
    await until('volume_up', 'false');
    await until('volume_down', 'true');
    expect(await done('volume_up')).toBe('true');
    await pass(page).click();
    await resultOf(page, 'buttons').waitFor();
    const actions = (await bridgeCalls(page)).filter((c) => c.name === 'phone_keys').map((c) => (c.args as { action: string }).action);
    expect(actions[0]).toBe('start');
    expect(actions.at(-1)).toBe('stop');
    await advance(page, 1200);
    expect((await bridgeCalls(page)).filter((c) => c.name === 'phone_keys')).toHaveLength(actions.length);
  });
});

describe('parts history test', () => {
  it.each([
    { answer: 'none', result: 'none', chip: 'No such section (never replaced)' },
    { answer: 'fail', result: 'fail', chip: 'Has issues' },
    { answer: 'skip', result: 'skip', chip: 'Skipped' },
  ])('$answer answers $result', async ({ answer, result, chip }) => {
    const page = await openTest(IPHONE, 'parts');
    expect(await page.locator('[data-test-foot]').count()).toBe(0);
    await page.getByText('Settings › General › About › Parts and Service History').waitFor();
    await page.locator(`[data-answer="${answer}"]`).click();
    expect(await resultOf(page, 'parts').getAttribute('data-result')).toBe(result);
    expect(await resultOf(page, 'parts').innerText()).toBe(chip);
  });
});
