// Starts the real executable under Xvfb through WebKitWebDriver and calls its
// bridge exactly as the front end does. Everything started here is ended by
// close(), also when a test fails.
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, chmodSync, writeFileSync, readFileSync, rmSync, existsSync, openSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { before, after } from 'node:test';

const ROOT = resolve(import.meta.dirname, '../../..');
export const TARNEL_EXE = resolve(ROOT, process.env.TARNEL_EXE ?? 'build/release/tarnel');

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export async function until(what, timeoutMs, probe) {
  const end = Date.now() + timeoutMs;
  let last;
  while (Date.now() < end) {
    try {
      const value = await probe();
      if (value) return value;
    } catch (e) {
      last = e;
    }
    await sleep(100);
  }
  throw new Error(`timed out waiting for ${what}${last ? `: ${last.message}` : ''}`);
}

// A backstop for a test process ended early (a time-out, Ctrl-C): what is
// still running is killed and the private homes are removed.
const live = new Set();
function endEverything() {
  for (const app of live) {
    for (const pid of [app.pid, ...app.children.map((c) => c.pid)]) try { if (pid) process.kill(pid, 'SIGKILL'); } catch {}
    try { rmSync(app.dirs.root, { recursive: true, force: true }); } catch {}
  }
  live.clear();
}
process.once('exit', endEverything);
for (const signal of ['SIGINT', 'SIGTERM']) process.once(signal, () => { endEverything(); process.exit(130); });

function freePort() {
  return new Promise((ok, fail) => {
    const server = createServer();
    server.once('error', fail);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => ok(port));
    });
  });
}

// A private home, so every run starts with empty local storage and no desktop settings.
function makeHome() {
  const root = mkdtempSync(join(tmpdir(), 'tarnel-e2e-'));
  const dirs = { root, home: join(root, 'home'), data: join(root, 'data'), cache: join(root, 'cache'),
    config: join(root, 'config'), runtime: join(root, 'runtime') };
  for (const d of Object.values(dirs)) mkdirSync(d, { recursive: true });
  chmodSync(dirs.runtime, 0o700);
  recordOpenedAddresses(dirs);
  stubAdb(dirs);
  return dirs;
}

// The program's adb is found through ANDROID_HOME first: there a stub that starts no daemon,
// sees no device and writes down how it was called. A real adb's server would outlive the test.
function stubAdb(dirs) {
  dirs.androidHome = join(dirs.root, 'android-sdk');
  dirs.adbCalls = join(dirs.root, 'adb-calls.txt');
  mkdirSync(join(dirs.androidHome, 'platform-tools'), { recursive: true });
  writeFileSync(join(dirs.androidHome, 'platform-tools', 'adb'), [
    '#!/bin/sh',
    `printf '%s\\n' "$*" >> '${dirs.adbCalls}'`,
    'case "$1" in',
    '  version) echo "Android Debug Bridge version 1.0.41 (stub)" ;;',
    "  devices) printf 'List of devices attached\\n\\n' ;;",
    'esac',
    '',
  ].join('\n'), { mode: 0o755 });
}

// The desktop's handler for every address the program may open is a script
// that writes the address down, so no test starts a real browser or mailer.
const SCHEMES = ['http', 'https', 'mailto', 'tel', 'sms'];
function recordOpenedAddresses(dirs) {
  dirs.opened = join(dirs.root, 'opened.txt');
  const recorder = join(dirs.root, 'record-opened');
  writeFileSync(recorder, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${dirs.opened}'\n`, { mode: 0o755 });
  const apps = join(dirs.data, 'applications');
  mkdirSync(apps, { recursive: true });
  writeFileSync(join(apps, 'tarnel-test-opener.desktop'), [
    '[Desktop Entry]', 'Type=Application', 'Name=Recorder', `Exec=${recorder} %u`, 'NoDisplay=true',
    `MimeType=${SCHEMES.map((s) => `x-scheme-handler/${s};`).join('')}`, ''].join('\n'));
  writeFileSync(join(dirs.config, 'mimeapps.list'), ['[Default Applications]',
    ...SCHEMES.map((s) => `x-scheme-handler/${s}=tarnel-test-opener.desktop`), ''].join('\n'));
}

// WebKit's web process sandbox needs bubblewrap and user namespaces, which some
// containers (and root in them) lack; only then do the tests run without it.
let sandboxChecked;
function sandboxWorks() {
  sandboxChecked ??= spawnSync('bwrap', ['--ro-bind', '/', '/', '--dev', '/dev', '--unshare-all', 'true'],
    { stdio: 'ignore', timeout: 10000 }).status === 0;
  return sandboxChecked;
}

function childEnv(dirs, display, extra = {}) {
  const env = {
    PATH: process.env.PATH ?? '/usr/bin:/bin',
    HOME: dirs.home,
    XDG_DATA_HOME: dirs.data,
    XDG_CACHE_HOME: dirs.cache,
    XDG_CONFIG_HOME: dirs.config,
    XDG_RUNTIME_DIR: dirs.runtime,
    DISPLAY: `:${display}`,
    GDK_BACKEND: 'x11',
    // No session bus here: nothing may wait on one.
    DBUS_SESSION_BUS_ADDRESS: 'disabled:',
    NO_AT_BRIDGE: '1',
    WEBKIT_DISABLE_COMPOSITING_MODE: '1',
    LIBGL_ALWAYS_SOFTWARE: '1',
    ASAN_OPTIONS: 'detect_leaks=0',
    // The start-up check for an update must not reach the real update host:
    // an unreadable key ends it before any request (update tests set their own).
    TARNEL_TEST_UPDATE_ENDPOINT: 'http://127.0.0.1:9/latest.json',
    TARNEL_TEST_UPDATE_PUBKEY: 'none',
    ANDROID_HOME: dirs.androidHome,
    ANDROID_SDK_ROOT: dirs.androidHome,
    ...(sandboxWorks() ? {} : { WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS: '1' }),
  };
  for (const [name, value] of Object.entries(extra)) {
    if (value == null) delete env[name];
    else env[name] = value;
  }
  return env;
}

function startXvfb(log) {
  return new Promise((ok, fail) => {
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x900x24', '-nolisten', 'tcp', '-noreset'],
      { stdio: ['ignore', log, log, 'pipe'] });
    let text = '';
    const timer = setTimeout(() => fail(new Error('Xvfb did not report a display')), 15000);
    xvfb.once('error', (e) => { clearTimeout(timer); fail(e); });
    xvfb.once('exit', (code) => { clearTimeout(timer); fail(new Error(`Xvfb ended with ${code}`)); });
    xvfb.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (!text.includes('\n')) return;
      clearTimeout(timer);
      xvfb.removeAllListeners('exit');
      ok({ process: xvfb, display: Number.parseInt(text, 10) });
    });
  });
}

function stop(child, graceMs = 3000) {
  if (!child || child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  return new Promise((done) => {
    const timer = setTimeout(() => { try { child.kill('SIGKILL'); } catch {} }, graceMs);
    child.once('exit', () => { clearTimeout(timer); done(); });
    try { child.kill('SIGTERM'); } catch { clearTimeout(timer); done(); }
  });
}

function alive(pid) {
  try { process.kill(pid, 0); return true; } catch { return false; }
}

async function stopPid(pid, graceMs = 3000) {
  if (!pid || !alive(pid)) return;
  try { process.kill(pid, 'SIGTERM'); } catch { return; }
  const end = Date.now() + graceMs;
  while (alive(pid) && Date.now() < end) await sleep(50);
  if (alive(pid)) try { process.kill(pid, 'SIGKILL'); } catch {}
}

// The smallest WebDriver client the tests need.
export class WebDriver {
  constructor(base) { this.base = base; this.session = null; }

  async request(method, path, body) {
    const res = await fetch(`${this.base}${path}`, {
      method, headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const json = await res.json();
    if (!res.ok) throw new Error(`${method} ${path}: ${json.value?.error ?? res.status}: ${json.value?.message ?? ''}`);
    return json.value;
  }

  async newSession(capabilities) {
    const value = await this.request('POST', '/session', { capabilities: { alwaysMatch: capabilities } });
    this.session = value.sessionId;
    return value;
  }

  execute(script, args = []) {
    return this.request('POST', `/session/${this.session}/execute/sync`, { script, args });
  }

  executeAsync(script, args = []) {
    return this.request('POST', `/session/${this.session}/execute/async`, { script, args });
  }

  async findElement(css) {
    const value = await this.request('POST', `/session/${this.session}/element`, { using: 'css selector', value: css });
    return Object.values(value)[0];
  }

  // A real click through the window's input, as a user's would be.
  click(elementId) {
    return this.request('POST', `/session/${this.session}/element/${elementId}/click`, {});
  }

  // W3C input actions: keys and pointer buttons the way a user's keyboard and mouse give them.
  actions(sources) {
    return this.request('POST', `/session/${this.session}/actions`, { actions: sources });
  }

  setWindowRect(rect) {
    return this.request('POST', `/session/${this.session}/window/rect`, rect);
  }

  async deleteSession() {
    if (!this.session) return;
    const id = this.session;
    this.session = null;
    await this.request('DELETE', `/session/${id}`);
  }
}

const INVOKE = `
const [name, args, done] = arguments;
window.__TARNEL__.invoke(name, args).then(
  (value) => done({ ok: true, value: value === undefined ? null : value }),
  (error) => done({ ok: false, error: typeof error === 'string' ? error : String(error) }));
`;

export class Tarnel {
  constructor() {
    this.dirs = makeHome();
    this.logFile = join(this.dirs.root, 'log.txt');
    this.pidFile = join(this.dirs.root, 'tarnel.pid');
    this.execFile = join(this.dirs.root, 'tarnel.exec');
    this.children = [];
    live.add(this);
  }

  // `env` adds variables to the program's environment (through the driver, which starts it);
  // a null value takes one out. `beforeLoad`, a script, runs in the window from the moment the
  // session exists, again and again until it answers true, before the page has loaded.
  async start({ exe = TARNEL_EXE, args = [], env = {}, beforeLoad } = {}) {
    if (!existsSync(exe)) throw new Error(`no executable at ${exe} (set TARNEL_EXE)`);
    const log = openSync(this.logFile, 'a');
    const xvfb = await startXvfb(log);
    this.children.push(xvfb.process);
    // The driver starts this wrapper, which records the program's process id and becomes the program.
    const wrapper = join(this.dirs.root, 'tarnel-wrapper');
    writeFileSync(wrapper, `#!/bin/sh\necho $$ > '${this.pidFile}'\ndate +%s%N > '${this.execFile}'\nexec '${exe}' "$@"\n`,
      { mode: 0o755 });
    const port = await freePort();
    const driver = spawn('WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'],
      { env: childEnv(this.dirs, xvfb.display, env), stdio: ['ignore', log, log] });
    this.children.push(driver);
    this.driver = new WebDriver(`http://127.0.0.1:${port}`);
    await until('the driver', 15000, async () => (await this.driver.request('GET', '/status')).ready);
    this.launchedAt = Date.now();
    this.capabilities = { 'webkitgtk:browserOptions': { binary: wrapper, args: ['--automation', ...args] },
      // Scripts then run at once instead of after the page's load.
      ...(beforeLoad ? { pageLoadStrategy: 'none' } : {}) };
    await this.driver.newSession(this.capabilities);
    this.sessionAt = Date.now();
    if (beforeLoad) await until('the script before load', 20000, () => this.driver.execute(beforeLoad));
    await this.waitForPage();
    return this;
  }

  // Ends the program through the driver as a user's close would, and starts it again on the same home.
  async relaunch() {
    const pid = this.pid;
    await this.driver.deleteSession();
    await until('the program to end', 10000, () => !alive(pid));
    await this.driver.newSession(this.capabilities);
    await this.waitForPage();
  }

  get pid() {
    try { return Number.parseInt(readFileSync(this.pidFile, 'utf8'), 10); } catch { return null; }
  }

  // Wall-clock milliseconds at which the program was executed (the latest start).
  get execAtMs() {
    try { return Number(BigInt(readFileSync(this.execFile, 'utf8').trim()) / 1000n) / 1000; } catch { return null; }
  }

  waitForPage(timeoutMs = 20000) {
    return until('the page', timeoutMs, () =>
      this.driver.execute('return document.readyState === "complete" && !!window.__TARNEL__'));
  }

  // Runs `script` in the page, reloads it and waits for the new document: until the reload
  // begins, the old one still answers as a loaded page.
  async reload(script = '') {
    await this.driver.execute(`window.__beforeReload = true; ${script}; location.reload()`);
    await until('the reloaded page', 20000, () =>
      this.driver.execute('return !window.__beforeReload && document.readyState === "complete" && !!window.__TARNEL__'));
  }

  execute(script, args) { return this.driver.execute(script, args); }

  executeAsync(script, args) { return this.driver.executeAsync(script, args); }

  // Waits for the element: a page's code may still be loading when it is first opened.
  async click(css, timeoutMs = 15000) {
    const element = await until(css, timeoutMs, () => this.driver.findElement(css));
    await this.driver.click(element);
  }

  // One key pressed and released (a WebDriver key value such as "a" or "\uE00C" for Escape).
  pressKey(value) {
    return this.driver.actions([{ type: 'key', id: 'keyboard', actions: [{ type: 'keyDown', value }, { type: 'keyUp', value }] }]);
  }

  // A press of a mouse button (0 left, 2 right) on the middle of an element.
  async pointerPress(css, button) {
    const origin = { 'element-6066-11e4-a52e-4f735466cecf': await this.driver.findElement(css) };
    return this.driver.actions([{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions: [
      { type: 'pointerMove', origin, x: 0, y: 0 }, { type: 'pointerDown', button }, { type: 'pointerUp', button }] }]);
  }

  // The answer's JSON text as the page got it, keys in the order the host wrote them.
  invokeText(name, args) {
    return this.driver.executeAsync(`
      const [name, args, done] = arguments;
      window.__TARNEL__.invoke(name, args).then((v) => done(JSON.stringify(v)), (e) => done('rejected: ' + e));`,
    [name, args]);
  }

  // {ok: true, value} or {ok: false, error}: the answer the front end's promise gets.
  invoke(name, args) { return this.driver.executeAsync(INVOKE, [name, args]); }

  // open_url called by the handler of the user's own click on a button, as the front end's
  // buttons call it: the host opens an address outside only for an action of the user's.
  async openOnClick(url) {
    await this.driver.execute(`
      const url = arguments[0];
      document.getElementById('tarnel-open-on-click')?.remove();
      const b = Object.assign(document.createElement('button'), {id: 'tarnel-open-on-click', textContent: 'open'});
      b.style = 'position:fixed;bottom:0;right:0;z-index:2147483647;padding:20px';
      b.onclick = () => {
        window.__openedOnClick = window.__TARNEL__.invoke('host.opener.open_url', {url}).then(
          (value) => ({ ok: true, value: value === undefined ? null : value }), (error) => ({ ok: false, error: String(error) }));
      };
      document.body.append(b);`, [url]);
    await this.click('#tarnel-open-on-click');
    return this.driver.executeAsync(`
      const [done] = arguments;
      document.getElementById('tarnel-open-on-click')?.remove();
      window.__openedOnClick.then(done);`);
  }

  // Every address handed to the desktop's handler so far, oldest first.
  opened() {
    try { return readFileSync(this.dirs.opened, 'utf8').split('\n').filter(Boolean); } catch { return []; }
  }

  async waitForOpened(count, timeoutMs = 5000) {
    await until(`${count} opened addresses`, timeoutMs, () => this.opened().length >= count);
    return this.opened();
  }

  log() {
    try { return readFileSync(this.logFile, 'utf8'); } catch { return ''; }
  }

  // Every call of the stub adb so far, as its argument line.
  adbCalls() {
    try { return readFileSync(this.dirs.adbCalls, 'utf8').split('\n').filter(Boolean); } catch { return []; }
  }

  async close() {
    const pid = this.pid;
    try { await this.driver?.deleteSession(); } catch {}
    for (const child of this.children.reverse()) await stop(child);
    await stopPid(pid);
    this.children = [];
    // WebKit's processes may still be writing their caches for a moment after the program ends.
    rmSync(this.dirs.root, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
    live.delete(this);
  }
}

// One program for a test file: started before its cases, always ended after.
export function useTarnel(options) {
  const app = new Tarnel();
  before(async () => {
    try {
      await app.start(options);
    } catch (e) {
      const log = app.log();
      await app.close();
      throw new Error(`${e.message}\n--- log ---\n${log}`);
    }
  });
  after(() => app.close());
  return app;
}
