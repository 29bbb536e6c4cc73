import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { sleep, until, useTarnel } from './harness.mjs';

// A call posted straight to the host's message handler, as any script could;
// ok only when the host ran it. open_url leaves a trace (the recorded address)
// should it ever run.
const directCall = (url, extra = '') => `
  const report = (r) => parent.postMessage({ tarnelProbe: r }, '*');
  try {
    const channel = window.webkit?.messageHandlers?.tarnel;
    if (!channel) throw new Error('no channel');
    channel.postMessage({ name: 'host.opener.open_url', args: JSON.stringify({ url: ${JSON.stringify(url)} })${extra} })
      .then((answer) => report({ ok: JSON.parse(answer)[0] === true, answer: String(answer) }),
        (e) => report({ ok: false, error: String(e) }));
  } catch (e) {
    report({ ok: false, error: String(e) });
  }`;

// Builds a frame of the given kind running `script`, and answers what the frame reported.
const inFrame = (kind, script) => `
  const [done] = arguments;
  const html = '<!doctype html><script>' + ${JSON.stringify(script)} + '<' + '/script>';
  const frame = document.createElement('iframe');
  if (${JSON.stringify(kind)} === 'sandboxed') frame.sandbox = 'allow-scripts';
  if (${JSON.stringify(kind)} === 'data') frame.src = 'data:text/html,' + encodeURIComponent(html);
  else frame.srcdoc = html;
  const timer = setTimeout(() => { frame.remove(); done({ ok: false, error: 'no report' }); }, 5000);
  window.addEventListener('message', function on(e) {
    if (!e.data || !e.data.tarnelProbe) return;
    window.removeEventListener('message', on);
    clearTimeout(timer);
    frame.remove();
    done(e.data.tarnelProbe);
  });
  document.body.append(frame);`;

describe('the bridge', () => {
  const app = useTarnel();

  // Whatever the attempt answered, the sentinel opened after it must be the only new address.
  async function nothingOpened(before) {
    const sentinel = `https://sentinel.example/${before}`;
    assert.deepEqual(await app.openOnClick(sentinel), { ok: true, value: null });
    const opened = await app.waitForOpened(before + 1);
    assert.deepEqual(opened.slice(before), [sentinel]);
  }

  for (const kind of ['srcdoc', 'sandboxed', 'data']) {
    it(`refuses a ${kind} frame's call`, async () => {
      const before = app.opened().length;
      const answer = await app.executeAsync(inFrame(kind, directCall(`https://frame.example/${kind}`)));
      assert.equal(answer.ok, false, JSON.stringify(answer));
      await nothingOpened(before);
    });
  }

  it('gives no frame the bridge object', async () => {
    const seen = await app.executeAsync(inFrame('srcdoc',
      `parent.postMessage({ tarnelProbe: { ok: true, bridge: typeof window.__TARNEL__ } }, '*');`));
    assert.deepEqual(seen, { ok: true, bridge: 'undefined' });
  });

  const topCalls = [
    ['without a key', ''],
    ['with a made-up key', `, key: '0'.repeat(64)`],
    ['with an empty key', `, key: ''`],
  ];
  for (const [what, extra] of topCalls) {
    it(`refuses the top page's own script posting ${what}`, async () => {
      const before = app.opened().length;
      const answer = await app.executeAsync(`
        const [done] = arguments;
        window.addEventListener('message', function on(e) {
          if (!e.data || !e.data.tarnelProbe) return;
          window.removeEventListener('message', on);
          done(e.data.tarnelProbe);
        });
        const parent = window;
        ${directCall('https://top.example/', extra)}`);
      assert.equal(answer.ok, false, JSON.stringify(answer));
      await nothingOpened(before);
    });
  }

  it('keeps its key out of reach of the page', async () => {
    const visible = await app.execute(`
      const t = window.__TARNEL__;
      const looksLikeKey = (v) => typeof v === 'string' && /[0-9a-f]{32}/i.test(v);
      const onWindow = Object.getOwnPropertyNames(window).filter((k) => {
        try { return looksLikeKey(window[k]); } catch { return false; }
      });
      return [Object.keys(t), onWindow, looksLikeKey(String(t.invoke)) || looksLikeKey(String(t.event))];`);
    assert.deepEqual(visible, [['invoke', 'event'], [], false]);
  });

  it('reads a command name whole: a NUL inside is not the name before it', async () => {
    assert.deepEqual(await app.invoke('device_info\u0000junk', {}),
      { ok: false, error: 'command device_info\u0000junk not found' });
  });

  it('reads an argument text whole', async () => {
    assert.deepEqual(await app.invoke('host.window.set_fullscreen', { label: 'main\u0000x', value: false }),
      { ok: false, error: 'window main\u0000x not found' });
  });

  // Made in the page: the arguments never cross the driver.
  const invokeWith = (name, build) => app.executeAsync(`
    const [done] = arguments;
    window.__TARNEL__.invoke(${name}, ${build}).then(
      (value) => done({ ok: true, value }), (error) => done({ ok: false, error: String(error) }));`);
  const tooLarge = (echo) => `invalid args for command \`${echo}\`: the arguments are larger than 4194304 bytes`;

  it('refuses arguments above the host’s limit with the host’s refusal', async () => {
    const cases = [
      ['ASCII above the limit', `'device_info'`, `{ s: 'x'.repeat(4194304) }`, tooLarge('device_info')],
      ['fewer units than the limit but more bytes', `'device_info'`, `{ s: 'é'.repeat(2100000) }`,
        tooLarge('device_info')],
      // The host would read a name this long as none: only the page's script echoes it.
      ['a long name, cut as the host cuts it', `'é'.repeat(5000)`, `{ s: 'x'.repeat(4194304) }`,
        tooLarge(`${'é'.repeat(32)}\u2026`)],
    ];
    for (const [what, name, build, error] of cases) {
      assert.deepEqual(await invokeWith(name, build), { ok: false, error }, what);
    }
    assert.deepEqual(await invokeWith(`'host.app.name'`, `{ s: 'x'.repeat(4194000) }`), { ok: true, value: 'Tarnel' });
  });

  // Posted straight to the channel, past invoke: WebKit would copy all of it to the host first.
  it('answers a raw message the host would refuse as too large in the page, without posting it', async () => {
    const refused = "calls are taken only from the application's own page";
    const cases = [
      ['256 MiB of arguments', `({ name: 'device_info', args: 'x'.repeat(256 << 20) })`,
        [false, tooLarge('device_info')]],
      ['a 256 MiB text', `'x'.repeat(256 << 20)`, [false, refused]],
      ['a 256 MiB name', `({ name: 'x'.repeat(256 << 20), args: '{}' })`, [false, refused]],
      ['a number', '5', [false, refused]],
    ];
    for (const [what, message, expected] of cases) {
      const answer = await app.executeAsync(`
        const [done] = arguments;
        window.webkit.messageHandlers.tarnel.postMessage(${message}).then((a) => done(JSON.parse(a)), (e) => done(String(e)));`);
      assert.deepEqual(answer, expected, what);
    }
  });

  it('gives a top document other than the app’s page no bridge, and the page its bridge back', async () => {
    await app.execute(`setTimeout(() => { location.href = 'about:blank'; }, 0);`);
    await until('the blank page', 5000,
      () => app.execute(`return location.href === 'about:blank' && document.readyState === 'complete'`));
    assert.equal(await app.execute('return typeof window.__TARNEL__'), 'undefined');
    await app.execute(`setTimeout(() => { location.href = 'tarnel://app/index.html'; }, 0);`);
    await app.waitForPage();
    assert.deepEqual(await app.invoke('host.app.name'), { ok: true, value: 'Tarnel' });
  });

  const reloads = [
    ['a reload', 'location.reload()'],
    ['loading the same address again', 'location.href = location.href'],
    ['a second reload', 'location.reload()'],
  ];
  for (const [what, action] of reloads) {
    it(`still answers after ${what}`, async () => {
      await app.execute(`window.__beforeReload = true; setTimeout(() => { ${action}; }, 0);`);
      await app.waitForPage();
      for (let i = 0; i < 50 && (await app.execute('return window.__beforeReload === true')); i++) {
        await sleep(100);
        await app.waitForPage();
      }
      assert.equal(await app.execute('return window.__beforeReload === undefined'), true);
      assert.deepEqual(await app.invoke('host.app.name'), { ok: true, value: 'Tarnel' });
    });
  }
});
