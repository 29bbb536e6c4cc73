import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { until, useTarnel } from './harness.mjs';

describe('the window', () => {
  const app = useTarnel();

  it('shows the embedded page', async () => {
    assert.equal(await app.execute('return document.title'), 'Tarnel');
    assert.match(await app.execute('return location.href'), /^tarnel:\/\/app\/index\.html$/);
  });

  it('opens at 1100 by 720 and cannot be made smaller than 900 by 600', async () => {
    assert.deepEqual(await app.execute('return [innerWidth, innerHeight]'), [1100, 720]);
    await app.driver.setWindowRect({ width: 500, height: 400 });
    const [w, h] = await app.execute('return [innerWidth, innerHeight]');
    assert.ok(w >= 900 && h >= 600, `${w} x ${h}`);
    await app.driver.setWindowRect({ width: 1100, height: 720 });
  });

  it('watches the cable with the stub adb under ANDROID_HOME, never the machine\'s', async () => {
    await until('the cable watcher', 20000, () => app.adbCalls().some((call) => call.startsWith('devices')));
  });

  it('says which program it is, and nothing of programs this system never has', async () => {
    for (const name of ['device_info', 'security_checks', 'deep_info']) await app.invoke(name, {});
    const log = app.log();
    assert.match(log, /^tarnel: start: version 0\.3\.3, page tarnel:\/\/app\/, platform linux-\S+$/m);
    assert.doesNotMatch(log, /powershell|dsregcmd|manage-bde|netsh|winget/);
  });

  it('answers a command with its exact text', async () => {
    assert.equal(await app.invokeText('usb_verify_status'),
      '{"running":false,"mount":"","phase":"","target_bytes":0,"written_bytes":0,"verified_bytes":0,' +
      '"bad_bytes":0,"first_bad_at":null,"write_mbs":null,"read_mbs":null,"error":null}');
  });

  const answers = [
    ['host.app.version', {}, { ok: true, value: '0.3.3' }],
    ['host.app.name', undefined, { ok: true, value: 'Tarnel' }],
    ['host.window.set_fullscreen', { label: 'main', value: true }, { ok: true, value: null }],
    ['host.window.set_fullscreen', { label: 'main', value: false }, { ok: true, value: null }],
    ['share_airdrop', { url: 'https://example.com' }, { ok: true, value: false }],
    ['no_such_command', {}, { ok: false, error: 'command no_such_command not found' }],
    ['Usb_verify_status', {}, { ok: false, error: 'command Usb_verify_status not found' }],
    ['stress_cpu', { secs: '2' },
      { ok: false, error: 'invalid args `secs` for command `stress_cpu`: invalid type: string "2", expected u64' }],
    ['share_airdrop', {},
      { ok: false, error: 'invalid args `url` for command `share_airdrop`: command share_airdrop missing required key url' }],
    ['host.process.exit', {}, { ok: false, error: 'command host.process.exit not found' }],
    ['host.opener.open_url', { url: 'file:///etc/passwd' },
      { ok: false, error: 'url file:///etc/passwd is not allowed to be opened' }],
    ['host.opener.open_url', { url: 'ftp://example.com/x' },
      { ok: false, error: 'url ftp://example.com/x is not allowed to be opened' }],
  ];
  for (const [name, args, expected] of answers) {
    it(`${name} ${JSON.stringify(args)} answers ${JSON.stringify(expected)}`, async () => {
      assert.deepEqual(await app.invoke(name, args), expected);
    });
  }

  it('answers calls in flight together, each with its own answer', async () => {
    const answers = await app.executeAsync(`
      const done = arguments[arguments.length - 1];
      const t = window.__TARNEL__;
      Promise.allSettled([t.invoke('host.app.version'), t.invoke('nope'), t.invoke('usb_verify_cancel'),
                          t.invoke('usb_list')])
        .then((all) => done(all.map((r) => r.status)));`);
    assert.deepEqual(answers, ['fulfilled', 'rejected', 'fulfilled', 'fulfilled']);
  });

  it('answers 404 for a file that is not embedded', async () => {
    const status = await app.executeAsync(`
      const done = arguments[arguments.length - 1];
      fetch('/assets/not-there.js').then((r) => done(r.status), (e) => done(String(e)));`);
    assert.equal(status, 404);
  });

  it('keeps the bridge object from being replaced', async () => {
    const kept = await app.execute(`
      try { window.__TARNEL__ = { invoke: () => 'fake' }; } catch {}
      return window.__TARNEL__.invoke('host.app.version') instanceof Promise;`);
    assert.equal(kept, true);
  });
});
