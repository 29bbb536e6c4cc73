// The page's side of tarnel.exe under Wine: the stand-in WebView2 loader
// connects here (127.0.0.1), and the page runs in Debian's Chromium. Every
// request of the page goes to the window's own handler; what Chromium says
// of a navigation, a new window, a permission or a posted message is raised
// to the window as the WebView2 event, and its answer honoured.
import { mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import net from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { encodeFrame, readFrames } from './wire.mjs';
import { PAGE_SHIM } from './page-shim.mjs';

const require = createRequire(new URL('../../../../frontend/package.json', import.meta.url));
const { chromium } = require('playwright-core');

export const APP_ORIGIN = 'https://app.tarnel.invalid/';
const CHROMIUM_ARGS = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--no-first-run',
  // Chromium's own test camera and microphone; whether the page may use them is the window's answer.
  '--use-fake-device-for-media-stream',
];
// Chromium says whether a navigation had a user's gesture just before it asks for the document.
const GESTURE_WAIT_MS = 5000;

const withoutFragment = (url) => url.split('#')[0];

export async function startDriver({ viewport = { width: 1366, height: 768 }, locale = 'vi-VN' } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'tarnel-relay-'));
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: [...CHROMIUM_ARGS, `--disk-cache-dir=${join(profile, 'cache')}`],
    env: { ...process.env, HOME: profile, XDG_CONFIG_HOME: profile, XDG_CACHE_HOME: profile },
  });
  const context = await browser.newContext({ viewport, locale });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Page.enable');
  await cdp.send('Network.enable');
  await cdp.send('Page.addScriptToEvaluateOnNewDocument', { source: PAGE_SHIM });

  const events = [];
  const note = (e) => events.push({ ...e, at: Date.now() });
  const faults = [];
  page.on('pageerror', (e) => faults.push(`page error: ${e.message}`));

  let socket = null;
  let connected;
  const connection = new Promise((resolve) => (connected = resolve));
  let closed;
  const windowClosed = new Promise((resolve) => (closed = resolve));
  const send = (head) => socket && !socket.destroyed && socket.write(encodeFrame(head));

  let asks = 0;
  const waiting = new Map();
  const ask = (what, fields) =>
    new Promise((resolve) => {
      const n = ++asks;
      waiting.set(n, resolve);
      if (!send({ t: 'ask', n, what, ...fields })) {
        waiting.delete(n);
        resolve({ head: { gone: true }, bytes: Buffer.alloc(0) });
      }
    });

  // The window's own calls, in the order made; a document waits for the scripts asked before it.
  let work = Promise.resolve();
  const scriptIds = new Map();
  const hostNavigations = new Set();
  let lastSource = '';
  // The window reads the view's Source: it follows the top document, and goes ahead of any message from it.
  const sendSource = () => {
    const uri = page.mainFrame().url();
    if (uri === lastSource) return;
    lastSource = uri;
    send({ t: 'source', uri });
  };
  page.on('framenavigated', (frame) => frame === page.mainFrame() && sendSource());

  const fromWindow = {
    async script({ id, text }) {
      const { identifier } = await cdp.send('Page.addScriptToEvaluateOnNewDocument', { source: text });
      scriptIds.set(id, identifier);
    },
    async unscript({ id }) {
      const identifier = scriptIds.get(id);
      scriptIds.delete(id);
      // Not awaited: Chromium answers it only once a document it holds back has gone on.
      if (identifier) cdp.send('Page.removeScriptToEvaluateOnNewDocument', { identifier }).catch(() => {});
    },
    async navigate({ uri }) {
      hostNavigations.add(withoutFragment(uri));
      note({ kind: 'navigate', uri });
      page.goto(uri, { waitUntil: 'commit' }).catch((e) => note({ kind: 'goto-failed', uri, error: String(e) }));
    },
    async post(head) {
      const kind = 'string' in head ? 'string' : 'json';
      note({ kind: 'posted', data: head[kind] });
      // Delivered as the runtime does, without a user's gesture (Playwright's evaluate would give one).
      const expression = `window.__tarnelRelayDeliver?.(${JSON.stringify(kind)}, ${JSON.stringify(head[kind])})`;
      await cdp.send('Runtime.evaluate', { expression, userGesture: false }).catch(() => note({ kind: 'post-lost' }));
    },
    async closed() {
      note({ kind: 'closed' });
      closed();
    },
  };

  const server = net.createServer((s) => {
    if (socket) return s.destroy();
    socket = s;
    s.setNoDelay(true);
    readFrames(s, (head, bytes) => {
      if (head.t === 'answer') {
        const resolve = waiting.get(head.n);
        waiting.delete(head.n);
        return resolve?.({ head, bytes });
      }
      const handle = fromWindow[head.t];
      if (!handle) return note({ kind: 'unknown', head });
      work = work.then(() => handle(head)).catch((e) => note({ kind: 'failed', what: head.t, error: String(e) }));
    });
    s.on('close', () => {
      closed();
      for (const resolve of waiting.values()) resolve({ head: { gone: true }, bytes: Buffer.alloc(0) });
      waiting.clear();
    });
    s.on('error', () => {});
    connected();
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));

  // Chromium's word on each document request: whether a user's gesture started it.
  const gestures = new Map();
  cdp.on('Network.requestWillBeSent', (e) => {
    if (e.type === 'Document') gestures.set(withoutFragment(e.request.url), !!e.hasUserGesture);
  });
  const gestureOf = async (url) => {
    const key = withoutFragment(url);
    for (const end = Date.now() + GESTURE_WAIT_MS; !gestures.has(key) && Date.now() < end; )
      await new Promise((r) => setTimeout(r, 10));
    const user = gestures.get(key) ?? false;
    gestures.delete(key);
    return user;
  };

  cdp.on('Page.windowOpen', async (e) => {
    const { head } = await ask('new-window', { uri: e.url, user: !!e.userGesture });
    note({ kind: 'new-window', uri: e.url, user: !!e.userGesture, handled: !!head.handled });
  });
  // The app has one window: a page Chromium opened is closed once the window has had its say.
  context.on('page', (other) => other !== page && other.close().catch(() => {}));

  await context.route('**/*', async (route) => {
    const request = route.request();
    let frame = null;
    try {
      frame = request.frame();
    } catch {}
    if (!frame || frame.page() !== page) return route.abort('blockedbyclient');
    const url = request.url();
    if (request.isNavigationRequest()) {
      const top = frame === page.mainFrame();
      const user = await gestureOf(url);
      if (!(top && hostNavigations.delete(withoutFragment(url)))) {
        const { head } = await ask('navigation', { uri: url, top, user });
        note({ kind: top ? 'navigation' : 'frame-navigation', uri: url, user, cancel: !!head.cancel });
        if (head.cancel || head.gone) return route.abort('aborted');
      }
      await work;
    }
    // Loopback only: nothing the window does not serve itself is fetched.
    if (!url.startsWith(APP_ORIGIN)) return route.abort('blockedbyclient');
    const { head, bytes } = await ask('resource', { uri: withoutFragment(url), method: request.method() });
    if (head.none || head.gone) return route.abort('namenotresolved');
    if (head.status >= 400) faults.push(`HTTP ${head.status} ${url}`);
    return route.fulfill({ status: head.status, headers: head.headers, body: bytes });
  });

  await page.exposeBinding('__tarnelRelayPost', (source, kind, text) => {
    // WebView2 raises WebMessageReceived for the top document; a frame's posts go to its own frame object.
    if (source.frame !== page.mainFrame()) return note({ kind: 'frame-post-dropped', uri: source.frame.url() });
    sendSource();
    send({ t: 'message', source: source.frame.url(), [kind === 'string' ? 'string' : 'json']: String(text) });
  });
  const granted = new Set();
  await page.exposeBinding('__tarnelRelayPermission', async (source, kinds) => {
    const uri = source.frame.url();
    for (const kind of kinds) {
      const { head } = await ask('permission', { kind, uri, user: true });
      note({ kind: 'permission', permission: kind, uri, state: head.state });
      if (head.state === 'allow') granted.add(kind);
      else granted.delete(kind);
    }
    await context.clearPermissions();
    if (granted.size) await context.grantPermissions([...granted], { origin: new URL(uri).origin });
  });

  return {
    port: server.address().port,
    page,
    events,
    faults,
    connection,
    windowClosed,
    /** Runs `expression` in the page as its own script would, with no user's gesture; its value. */
    async script(expression) {
      const { result, exceptionDetails } = await cdp.send('Runtime.evaluate', { expression, userGesture: false, returnByValue: true });
      if (exceptionDetails) throw new Error(exceptionDetails.exception?.description ?? exceptionDetails.text);
      return result.value;
    },
    /** The page closing its window: WebView2's WindowCloseRequested. */
    closeWindow: () => send({ t: 'close' }),
    async stop() {
      socket?.destroy();
      await new Promise((resolve) => server.close(resolve));
      await browser.close().catch(() => {});
      rmSync(profile, { recursive: true, force: true });
    },
  };
}
