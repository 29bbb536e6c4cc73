import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { until, useTarnel } from './harness.mjs';

// Page errors from here on are kept, so one raised by the drawing is not missed.
const WATCH_ERRORS = `
  window.__thermalErrors = [];
  window.addEventListener('error', (e) => window.__thermalErrors.push(String(e.message)));
  window.addEventListener('unhandledrejection', (e) => window.__thermalErrors.push(String(e.reason)));`;

describe('the thermal test in the real window', () => {
  const app = useTarnel();
  const frames = () => app.execute(`return Number(document.querySelector('[data-gpu-canvas]')?.dataset.frames ?? 0)`);

  it('draws the graphics load with WebGL while the processor load runs, stops drawing on leaving, adopts the run on return', async () => {
    await app.execute(WATCH_ERRORS);
    assert.equal(await app.execute(`
      const gl = document.createElement('canvas').getContext('webgl');
      return !!gl && gl.getParameter(gl.VERSION).startsWith('WebGL');`), true, 'the web view gives a WebGL context');
    await app.click('[data-nav="crashes"]');
    await until('the thermal page', 10000, () => app.execute(`return !!document.querySelector('[data-thermal-start]')`));
    await app.click('[data-thermal-start]');
    await until('the run', 5000, () => app.execute(`return document.querySelector('[data-thermal]')?.dataset.thermal === 'running'`));

    const first = await until('drawn frames', 20000, async () => ((await frames()) > 0 ? frames() : 0));
    await until('more frames', 20000, async () => (await frames()) > first);
    assert.equal(await app.execute(`return document.querySelector('[data-thermal-start]').disabled`), true);

    await app.execute(`window.__leftCanvas = document.querySelector('[data-gpu-canvas]')`);
    await app.click('[data-nav="overview"]');
    await until('the page to be left', 5000, () => app.execute(`return !document.querySelector('[data-gpu-canvas]')`));
    const left = await app.execute(`return Number(window.__leftCanvas.dataset.frames)`);
    // The drawing runs on animation frames: the page's own next frames would carry one more.
    await app.executeAsync(`
      const done = arguments[arguments.length - 1];
      let n = 0;
      const next = () => (++n >= 30 ? done() : requestAnimationFrame(next));
      requestAnimationFrame(next);`);
    assert.equal(await app.execute(`return Number(window.__leftCanvas.dataset.frames)`), left, 'no frame after leaving');

    await app.click('[data-nav="crashes"]');
    await until('the adopted run', 5000, () => app.execute(`return document.querySelector('[data-thermal]')?.dataset.thermal === 'running'`));
    assert.equal(await app.execute(`return document.querySelector('[data-thermal-start]').disabled`), true);
    await until('frames on the new canvas', 20000, async () => (await frames()) > 0);
    assert.deepEqual(await app.execute(`return window.__thermalErrors`), []);
  });
});
