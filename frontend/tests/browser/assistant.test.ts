import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { advance } from './fake-clock';
import { assistantRoutes } from '../support/assistant-routes.mjs';
import { startFakeService, type FakeService } from '../support/fake-service.mjs';
import { fixtureIdentifiers, fixtureReport } from '../support/fixture-report';
import { checkedPagesPerFile, expectFailedResponses } from './harness';
import { mockBridge } from './mock-bridge';

const h = checkedPagesPerFile();
let service: FakeService;
beforeAll(async () => {
  service = await startFakeService({ routes: assistantRoutes() });
});
afterAll(async () => {
  await service?.close();
});
beforeEach(() => {
  service.requests.length = 0;
  service.setMode('normal');
});

const SERVICE = /^https:\/\/api\.tarnel\.app\//;

async function openAssistant({ reports = [fixtureReport()], consent = true, clock = false } = {}): Promise<Page> {
  const page = await h.newPage({ locale: 'en-US' });
  if (clock) await page.clock.install();
  await mockBridge(page);
  await page.addInitScript(([list, agreed]) => {
    if (sessionStorage.getItem('seeded')) return;
    sessionStorage.setItem('seeded', '1');
    localStorage.setItem('tarnel.reports.v1', JSON.stringify(list));
    if (agreed) localStorage.setItem('tarnel.aiConsent.v1', '1');
  }, [reports, consent] as const);
  expectFailedResponses(page, SERVICE);
  await page.route(SERVICE, async (route) => {
    const url = new URL(route.request().url());
    try {
      await route.fulfill({ response: await route.fetch({ url: service.url + url.pathname + url.search }) });
    } catch {
      // The page closed while the service still held the call.
    }
  });
  await page.goto(h.url() + '/');
  await page.locator('[data-nav="assistant"]').click();
  await page.getByRole('heading', { level: 1, name: 'AI assistant' }).waitFor();
  return page;
}

/** Width and height from a JPEG's frame header. */
function jpegSize(base64: string): [number, number] {
  const b = Buffer.from(base64, 'base64');
  expect([b[0], b[1]]).toEqual([0xff, 0xd8]);
  for (let i = 2; i < b.length; ) {
    const marker = b[i + 1];
    if (marker >= 0xc0 && marker <= 0xc2) return [b.readUInt16BE(i + 7), b.readUInt16BE(i + 5)];
    i += 2 + b.readUInt16BE(i + 2);
  }
  throw new Error('no frame header');
}

/** A picture drawn in the page, handed over by a paste or through the file chooser. */
async function givePicture(page: Page, how: 'paste' | 'choose', width: number, height: number, type: string) {
  await page.evaluate(async ([how, width, height, type]) => {
    const canvas = new OffscreenCanvas(width, height);
    const g = canvas.getContext('2d')!;
    g.fillStyle = '#3366cc';
    g.fillRect(0, 0, width, height);
    const blob = await canvas.convertToBlob({ type });
    const files = new DataTransfer();
    files.items.add(new File([blob], 'shot', { type }));
    if (how === 'paste') {
      window.dispatchEvent(new ClipboardEvent('paste', { clipboardData: files }));
      return;
    }
    const input = document.querySelector<HTMLInputElement>('[data-ai-file]')!;
    input.files = files.files;
    input.dispatchEvent(new Event('change', { bubbles: true }));
  }, [how, width, height, type] as const);
  await page.locator('[data-ai-image]').waitFor();
}

const sent = () => service.requests.filter((r) => r.path === '/api/ai').map((r) => r.body as Record<string, unknown>);

describe('assistant page', () => {
  it('asks for a report first, before any consent', async () => {
    const page = await openAssistant({ reports: [], consent: false });
    await page.locator('[data-ai-need-report]').waitFor();
    expect(await page.locator('[data-ai-consent]').count()).toBe(0);
  });

  it.each([
    ['Agree and continue', true],
    ['Not now', false],
  ])('the consent screen: %s', async (button, agreed) => {
    const page = await openAssistant({ consent: false });
    await page.getByRole('button', { name: button }).click();
    if (agreed) await page.locator('[data-ai-compare]').waitFor();
    else await page.locator('.topbar .ttl').filter({ hasText: /^Overview$/ }).waitFor();
    expect(await page.evaluate(() => localStorage.getItem('tarnel.aiConsent.v1'))).toBe(agreed ? '1' : null);
  });

  it('compares a pasted screenshot alone, shrunk to 1,400 px, and shows the verdicts', async () => {
    const page = await openAssistant();
    const run = page.locator('[data-ai-run]');
    await page.locator('textarea').fill('   ');
    expect(await run.isDisabled()).toBe(true);
    await givePicture(page, 'paste', 2800, 1000, 'image/png');
    await run.click();
    await page.locator('[data-ai-result]').waitFor();
    const [body] = sent();
    expect(body).toMatchObject({ mode: 'compare', ad: '', imageType: 'image/jpeg', lang: 'en' });
    expect(Object.keys(body)).toEqual(['mode', 'report', 'ad', 'image', 'imageType', 'installId', 'lang']);
    expect(jpegSize(body.image as string)).toEqual([1400, 500]);
    expect(await page.locator('[data-ai-result] .chip').allInnerTexts()).toEqual(['Matches 1', "Doesn't match 1", "Can't verify 1"]);
    expect(await page.locator('[data-verdict="mismatch"]').innerText()).toContain('Measured: Intel Iris Xe');
  });

  it('re-encodes a chosen picture that is small enough at its own size', async () => {
    const page = await openAssistant();
    await givePicture(page, 'choose', 1200, 800, 'image/jpeg');
    await page.locator('textarea').fill('  ThinkPad T14, 16GB  ');
    await page.locator('[data-ai-run]').click();
    await page.locator('[data-ai-result]').waitFor();
    const [body] = sent();
    expect(body.ad).toBe('ThinkPad T14, 16GB');
    expect(jpegSize(body.image as string)).toEqual([1200, 800]);
  });

  it.each([
    ['a quota error without a limit', { kind: 'fail', status: 429, body: { error: 'quota' } }, 'Your 3 free uses this month are gone.'],
    ['a quota error with its limit', { kind: 'fail', status: 429, body: { error: 'quota', limit: 10 } }, 'Your 10 free uses this month are gone.'],
    ['a server error without a code', { kind: 'fail', status: 500, body: {} }, "The AI couldn't answer, try again later."],
    ['a body that is not JSON', { kind: 'raw', status: 503, text: '<html>' }, "The AI couldn't answer, try again later."],
    ['an assistant not ready', { kind: 'fail', status: 503, body: { error: 'not_ready' } }, "The AI assistant isn't ready yet, try later."],
  ] as const)('shows %s under the box and keeps the earlier result', async (_name, mode, text) => {
    const page = await openAssistant();
    await page.locator('textarea').fill('16GB RAM');
    await page.locator('[data-ai-run]').click();
    await page.locator('[data-ai-result]').waitFor();
    service.setMode(mode);
    await page.locator('[data-ai-run]').click();
    await expect.poll(() => page.locator('[data-ai-compare] [role="alert"]').textContent()).toBe(text);
    expect(await page.locator('[data-ai-result]').count()).toBe(1);
  });

  it('gives up on a service that hangs at the time limit', async () => {
    const page = await openAssistant({ clock: true });
    service.setMode('hang');
    await page.locator('textarea').fill('16GB RAM');
    await page.locator('[data-ai-run]').click();
    await page.locator('text=AI is reading…').first().waitFor();
    await expect.poll(() => service.requests.length).toBe(1);
    await advance(page, 15_000);
    await expect.poll(() => page.locator('[role="alert"]').textContent()).toBe("Couldn't connect. Check your internet and try again.");
    expect(await page.locator('[data-ai-run]').isDisabled()).toBe(false);
  });

  it('chats with the earlier turns as history and restores a question that failed', async () => {
    const page = await openAssistant();
    await page.locator('[data-ai-mode="ask"]').click();
    await page.getByRole('button', { name: 'How long will this battery last?' }).click();
    await page.locator('[data-turn="assistant"]').waitFor();
    await page.locator('[data-ai-input]').fill('And the screen?');
    await page.locator('[data-ai-input]').press('Enter');
    await expect.poll(() => page.locator('[data-turn="assistant"]').count()).toBe(2);
    expect(await page.locator('[data-turn="assistant"]').last().innerText()).toBe('Answer 2\nsecond line');
    const [first, second] = sent();
    expect(first.history).toEqual([]);
    expect(second.history).toEqual([
      { role: 'user', text: 'How long will this battery last?' },
      { role: 'assistant', text: 'Answer 1\nsecond line' },
    ]);

    service.setMode({ kind: 'fail', status: 500, body: { error: 'server' } });
    await page.locator('[data-ai-input]').fill('  One more  ');
    await page.locator('[data-ai-input]').press('Enter');
    await page.locator('[role="alert"]').waitFor();
    expect(await page.locator('[data-ai-input]').inputValue()).toBe('One more');
    expect(await page.locator('[data-turn]').count()).toBe(4);
  });

  it('never sends an identifier of the machine', async () => {
    const page = await openAssistant();
    await page.locator('textarea').fill('ThinkPad');
    await page.locator('[data-ai-run]').click();
    await page.locator('[data-ai-result]').waitFor();
    await page.locator('[data-ai-mode="ask"]').click();
    await page.locator('[data-ai-input]').fill('Is it fine?');
    await page.locator('[data-ai-input]').press('Enter');
    await page.locator('[data-turn="assistant"]').waitFor();
    const bodies = service.requests.map((r) => r.text);
    expect(bodies).toHaveLength(2);
    for (const id of fixtureIdentifiers()) for (const body of bodies) expect(body).not.toContain(id);
  });
});
