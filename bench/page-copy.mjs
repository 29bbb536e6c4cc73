// A copy of the program's page for the bare window (BARE_PAGE): the document as drawn after it has
// settled, with its style sheets inlined and its scripts left out, and a small script that replays
// the changes of text and attributes the page made to itself over a few live updates, one update
// every 2 s (elements added, moved or removed are not replayed). So the copy costs what WebKit
// spends drawing the page and its live changes, without the program's scripts, its host or its
// polls: about what any way of drawing the same page would pay.
import { writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { sleep } from './proc.mjs';

const RECORD_MS = 10_000;

const SNAPSHOT = `
  const css = [...document.styleSheets].map((s) => [...s.cssRules].map((r) => r.cssText).join('\\n')).join('\\n');
  const root = document.documentElement.cloneNode(true);
  root.querySelectorAll('script, link').forEach((n) => n.remove());
  const style = document.createElement('style');
  style.textContent = css;
  root.querySelector('head').append(style);
  return '<!doctype html>' + root.outerHTML;`;

// Each change names its element by its place among the body's elements, the same in the copy.
const RECORD = `
  window.__changes = [];
  new MutationObserver((list) => {
    const all = [...document.body.querySelectorAll('*')];
    for (const m of list) {
      const el = m.target.nodeType === 1 ? m.target : m.target.parentElement;
      window.__changes.push({ at: performance.now(), i: all.indexOf(el), type: m.type, name: m.attributeName,
        value: m.type === 'attributes' ? el.getAttribute(m.attributeName) : m.target.textContent });
    }
  }).observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });`;

// Changes less than half a second apart belong to one update.
function updates(changes) {
  const groups = [];
  for (const c of changes) {
    const last = groups.at(-1);
    if (last && c.at - last.at < 500) last.changes.push(c);
    else groups.push({ at: c.at, changes: [c] });
  }
  return groups.map((g) => g.changes.filter((c) => c.i >= 0).map(({ i, type, name, value }) => ({ i, type, name, value })));
}

// A chart's canvas is drawn again whenever its count of points changes, as the program's are.
const replay = (groups) => `<script>window.__TARNEL__ = {};
const UPDATES = ${JSON.stringify(groups).replace(/</g, '\\u003c')};
const draw = (c) => {
  const g = c.getContext('2d');
  const n = Math.max(2, ...String(c.dataset.points || '').split(' ').map(Number).filter(Number.isFinite));
  g.clearRect(0, 0, c.width, c.height);
  g.strokeStyle = '#3b82f6';
  g.lineWidth = 2;
  g.beginPath();
  for (let k = 0; k < n; k++) g.lineTo((k * c.width) / (n - 1), c.height * (0.2 + 0.6 * Math.random()));
  g.stroke();
};
addEventListener('load', () => {
  const all = [...document.body.querySelectorAll('*')];
  all.filter((e) => e.tagName === 'CANVAS').forEach(draw);
  let next = 0;
  setInterval(() => {
    for (const c of UPDATES[next++ % UPDATES.length]) {
      const el = all[c.i];
      if (!el) continue;
      if (c.type === 'characterData') {
        const text = [...el.childNodes].find((n) => n.nodeType === 3);
        if (text) text.data = c.value; else el.textContent = c.value;
      } else if (c.type === 'attributes') {
        if (c.value === null) el.removeAttribute(c.name); else el.setAttribute(c.name, c.value);
        if (el.tagName === 'CANVAS') draw(el);
      }
    }
  }, 2000);
});
</script>`;

function write(name, html) {
  const file = join(tmpdir(), `tarnel-${name}-${process.pid}.html`);
  writeFileSync(file, html);
  return file;
}

/** Writes the copy of `app`'s page, once it has settled, to a file; its path, or null with no update seen. */
export async function copyPage(app) {
  const html = await app.execute(SNAPSHOT);
  await app.execute(RECORD);
  await sleep(RECORD_MS);
  const groups = updates(await app.execute('return window.__changes'));
  if (!groups.length) return null;
  const file = write('page-copy', html.replace('</body>', `${replay(groups)}</body>`));
  return { file, updates: groups.length, changes: groups.reduce((n, g) => n + g.length, 0) };
}

// The still copy marks its first frame once drawn, as the program's page does (tarnel:shown:page).
const FIRST_FRAME = `<script>window.__TARNEL__ = {};
requestAnimationFrame(() => {
  const channel = new MessageChannel();
  channel.port1.onmessage = () => performance.mark('tarnel:shown:page');
  channel.port2.postMessage(null);
});
</script>`;

/**
 * Writes a still copy of `app`'s page as it stands, with no script but the mark of its first frame:
 * what drawing the page's first frame costs WebKit with none of the page's scripts. The page's own
 * files (its faces) are not served to the copy, which is drawn in the system's faces.
 */
export async function copyStill(app) {
  return write('page-still', (await app.execute(SNAPSHOT)).replace('</body>', `${FIRST_FRAME}</body>`));
}
