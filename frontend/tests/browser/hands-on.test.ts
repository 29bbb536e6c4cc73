import { describe, expect, it } from 'vitest';
import type { BrowserContextOptions, Page } from 'playwright-core';
import { checkedPagesPerFile, FAKE_MEDIA } from './harness';
import { watchPageMedia, type MediaWatch } from './media-watch';
import { mockBridge } from './mock-bridge';

const h = checkedPagesPerFile(FAKE_MEDIA);

interface Open {
  context?: BrowserContextOptions;
  media?: { refuse?: string; cameras?: number };
}

async function openTest(id: string, { context, media }: Open = {}): Promise<{ page: Page; watch: MediaWatch }> {
  const page = await h.newPage(context);
  await mockBridge(page);
  const watch = await watchPageMedia(page, media);
  await page.goto(h.url() + '/');
  await page.locator('[data-nav="deep"]').click();
  await page.locator(`[data-test-row="${id}"] button`).click();
  await page.locator('[data-test-foot]').waitFor();
  return { page, watch };
}

const pass = (page: Page) => page.locator('[data-answer="pass"]');
const answerAndRead = async (page: Page, id: string, answer: string) => {
  await page.locator(`[data-answer="${answer}"]`).click();
  return page.locator(`[data-test-row="${id}"] [data-result]`).getAttribute('data-result');
};

describe('display test', () => {
  it('shows the five colours, moves on by click or key, and Escape ends the run at once', async () => {
    const { page } = await openTest('display');
    expect(await pass(page).isDisabled()).toBe(true);
    await page.getByRole('button', { name: 'Start color test' }).click();
    const overlay = page.locator('[data-colour-overlay]');
    expect(await overlay.getAttribute('data-colour-overlay')).toBe('1');
    expect(await overlay.textContent()).toBe('Click or tap to change color · 1/5 · Esc');
    await overlay.click();
    await page.keyboard.press('KeyA');
    expect(await overlay.getAttribute('data-colour-overlay')).toBe('3');
    await page.keyboard.press('Escape');
    await overlay.waitFor({ state: 'detached' });
    expect(await pass(page).isEnabled()).toBe(true);
    await page.getByText('Did you see dead pixels').waitFor();
    await page.getByRole('button', { name: 'See the colors again' }).click();
    for (let i = 0; i < 5; i++) await overlay.click();
    await overlay.waitFor({ state: 'detached' });
    expect(await answerAndRead(page, 'display', 'pass')).toBe('pass');
  });

  it('has no Escape hint where the pointer is coarse, and no absent answer', async () => {
    const { page } = await openTest('display', { context: { hasTouch: true, isMobile: true, viewport: { width: 1100, height: 720 } } });
    expect(await page.locator('[data-answer="absent"]').count()).toBe(0);
    await page.getByRole('button', { name: 'Start color test' }).click();
    expect(await page.locator('[data-colour-overlay]').textContent()).toBe('Click or tap to change color · 1/5');
  });
});

describe('keyboard test', () => {
  const count = (page: Page) => page.locator('[data-key-count]').getAttribute('data-key-count');
  const prevented = (page: Page, key: string, modifier?: string) =>
    page.evaluate(async ([k, m]) => {
      const seen = new Promise<boolean>((resolve) => window.addEventListener('keydown', (e) => resolve(e.defaultPrevented), { once: true }));
      const event = new KeyboardEvent('keydown', { code: k, key: k, ctrlKey: m === 'ctrl', metaKey: m === 'meta', cancelable: true, bubbles: true });
      window.dispatchEvent(event);
      return seen;
    }, [key, modifier] as const);

  it('counts only the board keys and enables Pass after one', async () => {
    const { page } = await openTest('keyboard');
    await page.keyboard.press('Numpad1');
    expect(await count(page)).toBe('0');
    expect(await pass(page).isDisabled()).toBe(true);
    await page.keyboard.press('KeyQ');
    expect(await count(page)).toBe('1');
    expect(await page.getByText('1/76 keys registered').count()).toBe(1);
    expect(await pass(page).isEnabled()).toBe(true);
  });

  it('suppresses every key but those with Ctrl or the Meta key held, which still count', async () => {
    const { page } = await openTest('keyboard');
    expect(await prevented(page, 'KeyS')).toBe(true);
    expect(await prevented(page, 'KeyC', 'ctrl')).toBe(false);
    expect(await prevented(page, 'KeyV', 'meta')).toBe(false);
    expect(await count(page)).toBe('3');
  });

  it('leaves the test neither by Escape nor by keys on a focused footer button; a click answers', async () => {
    const { page } = await openTest('keyboard');
    await page.keyboard.press('Escape');
    expect(await count(page)).toBe('1');
    await pass(page).focus();
    await page.keyboard.press('Enter');
    await page.keyboard.press('Space');
    await page.keyboard.press('Tab');
    expect(await page.locator('[data-test-foot]').count()).toBe(1);
    expect(await count(page)).toBe('4');
    expect(await answerAndRead(page, 'keyboard', 'pass')).toBe('pass');
  });
});

describe('keyboard test, way out', () => {
  it.each([
    { keys: 'Control+Enter', result: 'pass' },
    { keys: 'Meta+Enter', result: 'pass' },
    { keys: 'Control+Escape', result: null },
  ])('$keys leaves the test on its own page', async ({ keys, result }) => {
    const { page } = await openTest('keyboard');
    expect(await page.locator('[data-way-out]').textContent()).toBe('Pointer not working? Ctrl + Enter: Passed · Ctrl + Esc: All tests');
    await page.keyboard.press(keys);
    await page.locator('[data-test-row="keyboard"]').waitFor();
    const chip = page.locator('[data-test-row="keyboard"] [data-result]');
    expect(result === null ? await chip.count() : await chip.getAttribute('data-result')).toBe(result ?? 0);
  });
});

describe('pointer test', () => {
  it('marks left, right and scroll inside the area, and only then enables Pass', async () => {
    const { page } = await openTest('pointer');
    const area = page.locator('[data-pointer-area]');
    const done = (a: string) => page.locator(`[data-pointer="${a}"]`).getAttribute('data-done');
    await area.click();
    expect(await done('left')).toBe('true');
    await area.click({ button: 'right' });
    expect(await done('right')).toBe('true');
    expect(await pass(page).isDisabled()).toBe(true);
    await area.hover();
    await page.mouse.wheel(0, 120);
    await expect.poll(() => done('scroll')).toBe('true');
    expect(await pass(page).isEnabled()).toBe(true);
  });

  it('counts a context-menu event alone (a two-finger tap) as a right click', async () => {
    const { page } = await openTest('pointer');
    await page.locator('[data-pointer-area]').dispatchEvent('contextmenu');
    expect(await page.locator('[data-pointer="right"]').getAttribute('data-done')).toBe('true');
    expect(await page.locator('[data-pointer="left"]').getAttribute('data-done')).toBe('false');
  });
});

describe('speaker test', () => {
  it('needs left and right; both alone is not enough; its audio context closes on leaving', async () => {
    const { page, watch } = await openTest('speaker');
    await page.locator('[data-side="both"]').click();
    expect(await pass(page).isDisabled()).toBe(true);
    await page.locator('[data-side="left"]').click();
    expect(await pass(page).isDisabled()).toBe(true);
    await page.locator('[data-side="right"]').click();
    expect(await page.locator('[data-side="right"]').getAttribute('class')).toContain('pill-sel');
    expect(await pass(page).isEnabled()).toBe(true);
    expect(await answerAndRead(page, 'speaker', 'pass')).toBe('pass');
    expect(await watch.contextsClosed()).toBe(true);
  });
});

describe('microphone test', () => {
  it('hears the fake microphone, enables Pass, and stops the input on leaving', async () => {
    const { page, watch } = await openTest('mic');
    await page.locator('[data-heard="true"]').waitFor();
    expect(await pass(page).isEnabled()).toBe(true);
    await page.getByRole('button', { name: 'All tests' }).click();
    expect(await watch.tracks()).toBe(1);
    await expect.poll(() => watch.tracksEnded()).toBe(true);
    await expect.poll(() => watch.contextsClosed()).toBe(true);
    expect(await page.locator('[data-test-row="mic"] [data-result]').count()).toBe(0);
  });

  it('shows the permission card on a refusal and can still be answered', async () => {
    const { page } = await openTest('mic', { media: { refuse: 'NotAllowedError' } });
    await page.locator('[data-denied]').waitFor();
    expect(await pass(page).isDisabled()).toBe(true);
    expect(await answerAndRead(page, 'mic', 'skip')).toBe('skip');
  });
});

describe('camera test', () => {
  it('plays the one camera, offers no switch, and stops it on leaving', async () => {
    const { page, watch } = await openTest('camera');
    await page.locator('video[data-playing="true"]').waitFor();
    await expect.poll(() => page.evaluate(() => document.querySelector('video')!.videoWidth)).toBeGreaterThan(0);
    expect(await pass(page).isEnabled()).toBe(true);
    expect(await page.getByRole('button', { name: /Switch to/ }).count()).toBe(0);
    expect(await answerAndRead(page, 'camera', 'pass')).toBe('pass');
    expect(await watch.tracksEnded()).toBe(true);
  });

  it('switches between two cameras, stopping the old stream', async () => {
    const { page, watch } = await openTest('camera', { media: { cameras: 2 } });
    await page.getByRole('button', { name: 'Switch to front camera' }).click();
    await page.getByRole('button', { name: 'Switch to back camera' }).waitFor();
    expect(await page.locator('video').evaluate((v) => v.style.transform)).toBe('scaleX(-1)');
    await expect.poll(() => watch.tracks()).toBe(2);
    expect(await page.evaluate(() => (window as unknown as { __media: { streams: MediaStream[] } }).__media.streams[0].getTracks()[0].readyState)).toBe('ended');
  });

  it('without a camera shows the card, keeps Pass off and is answered as absent', async () => {
    const { page } = await openTest('camera', { media: { refuse: 'NotFoundError' } });
    await page.locator('[data-denied]').waitFor();
    expect(await pass(page).isDisabled()).toBe(true);
    expect(await answerAndRead(page, 'camera', 'absent')).toBe('absent');
    expect(await page.locator('[data-test-row="camera"] [data-result]').textContent()).toBe('Not present');
  });
});

describe('single tests page', () => {
  it('keeps results only while shown and stores no report', async () => {
    const { page } = await openTest('pointer');
    expect(await answerAndRead(page, 'pointer', 'fail')).toBe('fail');
    expect(await page.locator('[data-test-row="pointer"] button').textContent()).toBe('Run again');
    await page.locator('[data-nav="overview"]').click();
    await page.locator('[data-nav="deep"]').click();
    await page.locator('[data-test-row="pointer"]').waitFor();
    expect(await page.locator('[data-result]').count()).toBe(0);
    expect(await page.evaluate(() => localStorage.getItem('tarnel.reports.v1'))).toBeNull();
  });
});
