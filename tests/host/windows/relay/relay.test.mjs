// The real front end on tarnel.exe under Wine: the stand-in WebView2 loader
// relays the page to Debian's Chromium, and the Windows platform layer reads
// a laptop's recorded answers. Limits only catch a hang.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { startDriver } from './driver.mjs';
import { startStage } from './stage.mjs';
import { startManifestServer } from './manifest-server.mjs';

const HANG_MS = 120_000;
// The check's own measurements (the benchmark, the stress run) come first; under Wine on a busy machine they take long.
const MEASURING_MS = 400_000;
// Screenshots to look at, kept out of the repo: TARNEL_RELAY_SHOTS names their folder.
const SHOTS = process.env.TARNEL_RELAY_SHOTS;

describe('the real page on tarnel.exe through the relay', () => {
  let driver;
  let stage;
  let manifest;
  let staged;
  let page;
  const invoke = (name, args = {}) =>
    page.evaluate(([n, a]) => window.__TARNEL__.invoke(n, a).then((value) => ({ value }), (error) => ({ error })), [name, args]);
  const text = (css) => page.locator(css).first().innerText({ timeout: HANG_MS });
  const shown = (css) => page.locator(css).first().waitFor({ timeout: HANG_MS });
  const nav = async (id) => page.locator(`[data-nav="${id}"]`).click({ timeout: HANG_MS });
  const shot = async (name) => {
    if (!SHOTS) return;
    mkdirSync(SHOTS, { recursive: true });
    await page.screenshot({ path: join(SHOTS, `${name}.png`) });
  };

  before(async () => {
    driver = await startDriver({ viewport: { width: 1366, height: 768 }, locale: 'vi-VN' });
    manifest = await startManifestServer();
    stage = startStage({ port: driver.port, env: manifest.env });
    staged = await stage.ready(HANG_MS);
    await Promise.race([driver.connection, stage.exited.then(() => Promise.reject(new Error(stage.output())))]);
    page = driver.page;
    await shown('[data-nav="overview"]');
  });

  after(async () => {
    await page?.screenshot({ path: join(SHOTS ?? '/nonexistent', 'last.png') }).catch(() => {});
    driver?.closeWindow();
    await Promise.race([stage?.exited, new Promise((r) => setTimeout(r, HANG_MS))]);
    await driver?.stop();
    await manifest?.close();
    stage?.stop();
  });

  const waitGone = (test) => page.waitForFunction(test, null, { timeout: HANG_MS });
  const stored = (key) => page.evaluate((k) => JSON.parse(localStorage.getItem(k) ?? '[]'), key);
  const step = async () => Number(await page.locator('[data-flow-step]').getAttribute('data-flow-step', { timeout: HANG_MS }));
  const untilStep = async (wanted, limit = HANG_MS) => {
    for (const end = Date.now() + limit; (await step()) !== wanted; await page.waitForTimeout(100))
      assert.ok(Date.now() < end, `step ${wanted} never came`);
  };

  it('fills the overview with the laptop\'s facts from the Windows answers, in Vietnamese and in English', async () => {
    const device = (await invoke('device_info')).value;
    const deep = (await invoke('deep_info')).value;
    assert.equal(device.platform, 'windows');
    await waitGone(() => !document.querySelector('main, .content')?.innerText.includes('…'));
    assert.equal(await page.locator('html').getAttribute('lang'), 'vi');
    assert.match(await text('.content'), new RegExp(deep.model_name));
    assert.match(await text('[data-card="cpu"]'), new RegExp(device.cpu.replace(/[()]/g, '.').slice(0, 20)));
    assert.match(await text('[data-card="ram"]'), /GB/);
    const disk = await text('[data-card="disk"]');
    assert.match(disk, /SMART Tốt/);
    const battery = await text('[data-card="battery"]');
    if (device.battery) assert.match(battery, new RegExp(`${Math.round(device.battery.health_pct)}`));
    else assert.match(battery, /Không có pin|Không/);
    await shot('overview-vi');

    await nav('settings');
    await page.getByRole('radio', { name: 'English' }).click({ timeout: HANG_MS });
    await nav('overview');
    await shown('[data-card="disk"]');
    assert.equal(await page.locator('html').getAttribute('lang'), 'en');
    assert.match(await text('[data-card="disk"]'), /SMART Good/);
    assert.match(await text('[data-card="verdict"]'), /check/i);
    await shot('overview');
  });

  it('runs a whole guided check through the page to a grade from the Windows facts', async () => {
    await nav('deep');
    await page.locator('[data-start-check]:not([disabled])').click({ timeout: HANG_MS });
    await untilStep(0, MEASURING_MS);
    const answer = (result) => page.locator(`[data-test-foot] [data-answer="${result}"]:not([disabled])`).click({ timeout: HANG_MS });
    const tests = await page.locator('[data-try]').evaluateAll((els) => els.map((e) => e.getAttribute('data-try')));
    const manual = {};
    for (const id of tests) {
      const before = await step();
      if (id === 'display') {
        await page.locator('[data-flow-step] .btn.primary.lg').click();
        await shown('[data-colour-overlay]');
        await page.keyboard.press('Escape');
      } else if (id === 'keyboard') {
        await shown('[data-key-count]');
        await page.keyboard.press('KeyA');
        await shown('[data-key-count="1"]');
      } else if (id === 'speaker') {
        await page.locator('[data-side="left"]').click();
        await page.locator('[data-side="right"]').click();
      } else if (id === 'mic') {
        await shown('[data-heard="true"]');
      } else if (id === 'camera') {
        await shown('video[data-playing="true"]');
      }
      // The pointer test is failed on purpose, as a user who saw its fault would.
      manual[id] = id === 'pointer' ? 'fail' : 'pass';
      await answer(manual[id]);
      for (const end = Date.now() + HANG_MS; (await page.locator('[data-flow-step]').count()) && (await step()) === before; )
        await page.waitForTimeout(100), assert.ok(Date.now() < end, `the ${id} test never moved on`);
    }
    await page.locator('[data-purpose="buy"]').click({ timeout: HANG_MS });
    await shown('[data-report]');
    const [report] = await stored('tarnel.reports.v1');
    assert.equal(report.purpose, 'buy');
    assert.deepEqual(report.manual, manual);
    assert.equal(report.device.platform, 'windows');
    assert.ok(report.deductions.some((d) => d.key === 'iss.fail'), 'the failed pointer test costs points');
    assert.ok(['A', 'B', 'C', 'D'].includes(report.grade));
    assert.equal(await text('[data-report] [data-score]'), String(report.score));
    // The crash log's reading was made to fail: the headline names it among what could not be checked.
    assert.match(await text('[data-result-head] h1'), /couldn't check: .*crash log/);
    assert.equal(report.details.disk_health, 'ok');
    // Camera and microphone went through the window's permission decision.
    const asked = driver.events.filter((e) => e.kind === 'permission').map((e) => `${e.permission} ${e.state}`);
    assert.ok(asked.includes('camera allow') && asked.includes('microphone allow'), asked.join(', '));
    await shot('result');
  });

  it('writes the stock CSV to the stick and to the Downloads folder, and lists the stick on the USB page', async () => {
    await nav('stock');
    await page.locator('[data-stock-usb]', { hasText: `${staged.stick[0]}:` }).waitFor({ timeout: HANG_MS });
    await page.getByRole('button', { name: 'Add this computer to inventory' }).click({ timeout: HANG_MS });
    await shown('[data-stock-added]');
    await page.locator('[data-stock-export]').click({ timeout: HANG_MS });
    await shown('[data-stock-saved]');

    await nav('storage');
    await shown(`[data-drive=${JSON.stringify(staged.stick)}]`);
  });

  it('reads an iPhone from the Apple service and an Android phone from adb', async () => {
    await nav('iosdev');
    await shown('[data-ios-card="00008120-001A2B3C4D5E6F70"]');
    await shown('[data-android-card="R5CX1234ABC"]');
    await shot('phones');
  });

  it('says the update check failed, then shows the offer', async () => {
    await nav('settings');
    await page.locator('[data-update] button').first().click({ timeout: HANG_MS });
    await shown('[data-update="unchecked"]');
    manifest.offer();
    await page.locator('[data-update] button').first().click({ timeout: HANG_MS });
    await shown('[data-update="found"]');
  });

  it('raises a script\'s navigation, frame and window with what Chromium says of them, and stays on the app\'s page', async () => {
    // Run as the page's own script, with no gesture of a user.
    await driver.script(`(() => {
      const frame = document.createElement('iframe');
      frame.src = 'https://example.com/frame';
      document.body.append(frame);
      window.open('https://example.com/popup');
      location.href = 'https://example.com/scripted';
    })()`);
    const seen = () => driver.events.filter((e) => /navigation|new-window/.test(e.kind)).map((e) => `${e.kind} ${e.uri} user=${e.user}`);
    const until = async (what) => {
      for (const end = Date.now() + HANG_MS; !seen().some((e) => e.includes(what)); await page.waitForTimeout(100))
        assert.ok(Date.now() < end, `${what} never came:\n${seen().join('\n')}`);
    };
    await until('scripted');
    await until('example.com/frame');
    await until('popup');
    await page.evaluate(() => {
      const a = document.createElement('a');
      a.href = 'https://example.com/clicked';
      a.target = '_blank';
      a.textContent = 'outside';
      a.setAttribute('data-outside-link', '');
      document.body.append(a);
    });
    await page.locator('[data-outside-link]').click({ timeout: HANG_MS });
    // Chromium's own word on the user's part: a frame or a window a script makes while the user's last
    // click is still live counts as the user's, as in WebView2; a script's navigation carries no gesture here.
    const decided = driver.events.filter((e) => /navigation|new-window/.test(e.kind) && e.uri.startsWith('https://example.com/'));
    assert.deepEqual(
      decided.map((e) => [e.kind, e.uri, e.cancel ?? e.handled]).sort(),
      [
        ['frame-navigation', 'https://example.com/frame', true],
        ['navigation', 'https://example.com/scripted', true],
        ['new-window', 'https://example.com/popup', true],
      ],
      seen().join('\n'),
    );
    assert.equal(decided.find((e) => e.uri.endsWith('/scripted')).user, false);
    // The page stayed the app's own.
    assert.ok(page.url().startsWith('https://app.tarnel.invalid/'), page.url());
  });

  it('ends with the window\'s close, having written the files, with the click opened once', async () => {
    driver.closeWindow();
    await Promise.race([driver.windowClosed, new Promise((r) => setTimeout(r, HANG_MS))]);
    const end = await Promise.race([stage.ended(), new Promise((r) => setTimeout(r, HANG_MS))]);
    assert.ok(end, `the stage wrote no end\n${stage.output()}`);
    const log = `${end.log.join('\n')}\n${end.errors}`;
    assert.equal(end.ended, true, `the program or a child of it was still running\n${log}`);
    assert.equal(end.exit_code, 0, log);
    const stick = Object.entries(end.stick_files);
    assert.equal(stick.length, 1, log);
    assert.match(stick[0][0], /\.csv$/);
    assert.match(stick[0][1], /PF3KX27QZ|ThinkPad/);
    const downloads = Object.entries(end.downloads);
    assert.equal(downloads.length, 1, JSON.stringify(end.downloads));
    assert.match(downloads[0][1], /Model/);
    assert.ok(end.apple_requests > 0 && end.adb_calls > 0);
    // The click reaches the desktop's opener once; the script's navigation and the frame never.
    assert.equal(end.opened.filter((u) => u === 'https://example.com/clicked').length, 1, end.opened.join(' '));
    assert.deepEqual(end.opened.filter((u) => /scripted|frame/.test(u)), []);
    assert.deepEqual(driver.faults, []);
  });
});
