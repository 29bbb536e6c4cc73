import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { until, useTarnel } from './harness.mjs';

const ESCAPE = '\uE00C';

// The network speed test's requests answered inside the page, so no test reaches the internet.
const OFFLINE_SPEED = `
  const real = window.fetch.bind(window);
  window.fetch = (input, init) => {
    const url = String(input instanceof Request ? input.url : input);
    if (!url.includes('/__down?')) return real(input, init);
    const bytes = Number(new URL(url).searchParams.get('bytes')) ? 1_000_000 : 0;
    return Promise.resolve(new Response(new Uint8Array(bytes)));
  };`;

describe('a guided check in the real window', () => {
  const app = useTarnel();
  const shown = (css) => app.execute(`return !!document.querySelector(${JSON.stringify(css)})`);
  const waitFor = (css, ms = 20000) => until(css, ms, () => shown(css));
  const step = () => app.execute(`return Number(document.querySelector('[data-flow-step]')?.dataset.flowStep)`);
  const answer = async (result) => {
    const before = await step();
    await app.click(`[data-test-foot] [data-answer="${result}"]:not([disabled])`);
    await until('the next step', 5000, async () => (await step()) !== before);
  };

  // Each test tried as a user would, then answered; the pointer test is failed on purpose.
  const TRY = {
    async display() {
      await app.click('[data-flow-step] .btn.primary.lg');
      await waitFor('[data-colour-overlay]');
      await app.pressKey(ESCAPE);
      await until('the run to end', 5000, async () => !(await shown('[data-colour-overlay]')));
      return 'pass';
    },
    async keyboard() {
      await app.pressKey('q');
      await waitFor('[data-key-count="1"]', 5000);
      return 'pass';
    },
    async pointer() {
      await app.pointerPress('[data-pointer-area]', 0);
      await app.pointerPress('[data-pointer-area]', 2);
      await waitFor('[data-pointer="right"][data-done="true"]', 5000);
      return 'fail';
    },
    async speaker() {
      await app.click('[data-side="left"]');
      await app.click('[data-side="right"]');
      return 'pass';
    },
    async mic() {
      await waitFor('[data-heard="true"]', 20000);
      return 'pass';
    },
    async camera() {
      await waitFor('video[data-playing="true"]', 20000);
      await until('a picture', 20000, () => app.execute(`return document.querySelector('video').videoWidth > 0`));
      return 'pass';
    },
  };

  it('runs every hands-on test with the mock camera and microphone and stores a scored report', { timeout: 240000 }, async () => {
    await app.execute(OFFLINE_SPEED);
    await waitFor('[data-nav="deep"]');
    await app.click('[data-nav="deep"]');
    await app.click('[data-start-check]:not([disabled])');
    await until('the first test', 180000, async () => (await step()) === 0);

    const tests = await app.execute(`return [...document.querySelectorAll('[data-try]')].map((e) => e.dataset.try)`);
    assert.deepEqual(tests.slice(0, 5), ['display', 'keyboard', 'pointer', 'speaker', 'mic']);
    const answers = {};
    for (const id of tests) {
      answers[id] = await TRY[id]();
      await answer(answers[id]);
    }
    await waitFor('[data-purpose="buy"]', 5000);
    await app.click('[data-purpose="buy"]');
    await waitFor('[data-report]', 5000);

    const reports = JSON.parse(await app.execute(`return localStorage.getItem('tarnel.reports.v1')`));
    assert.equal(reports.length, 1);
    const [report] = reports;
    assert.equal(report.purpose, 'buy');
    assert.deepEqual(report.manual, answers);
    assert.ok(report.deductions.some((d) => d.key === 'iss.fail'), 'the failed pointer test costs points');
    assert.ok(report.score < 100 && ['A', 'B', 'C', 'D'].includes(report.grade));
    assert.equal(report.device.platform, (await app.invoke('device_info')).value.platform);
    assert.ok('bench' in report && 'net' in report);
    assert.equal(await app.execute(`return document.querySelector('[data-report] [data-score]').textContent`), String(report.score));
  });

  it('shows the mock camera in the single camera test and stops it on the way back', { timeout: 60000 }, async () => {
    await app.click('[data-nav="deep"]');
    await app.click('[data-test-row="camera"] button');
    assert.equal(await TRY.camera(), 'pass');
    await app.execute(`window.__cameraTracks = document.querySelector('video').srcObject.getTracks()`);
    await app.click('[data-test-foot] [data-answer="pass"]');
    await waitFor('[data-test-row="camera"] [data-result="pass"]', 5000);
    assert.equal(await app.execute(`return window.__cameraTracks.every((t) => t.readyState === 'ended')`), true);
  });
});
