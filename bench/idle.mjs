// Idle cost of the real window under Xvfb, driven by WebKitWebDriver.
//   node bench/idle.mjs [seconds]      (TARNEL_EXE picks the executable; default build/release/tarnel)
// For the overview and for a static page (settings), once the page has settled, in both of
// WebKit's drawing modes: composited, as the window runs by default, and without compositing,
// as the end-to-end tests run it (WEBKIT_DISABLE_COMPOSITING_MODE):
//   cpu: CPU seconds (user + system) of the program and of its WebKit processes over the
//        given time (default 60 s), also as a share of one core;
//   frames: the page's longest animation-frame gap around each live update (one every 2 s),
//        that is how long the update's render, layout and paint kept the page busy (WebKit has
//        no long-task entries, so the gaps between requestAnimationFrame calls stand in for
//        them); median and worst over the updates seen.
import { spawnSync } from 'node:child_process';
import { Tarnel, TARNEL_EXE } from '../tests/host/e2e/harness.mjs';
import { median, processTree, readProc, sleep } from './proc.mjs';

const seconds = Number.parseInt(process.argv[2] ?? '60', 10);
const SETTLE_MS = 15_000;
const FRAME_WATCH_MS = 20_000;
const TICK = Number(spawnSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }).stdout.trim()) || 100;

// utime + stime in clock ticks, and the short name, of every process in the tree.
function cpuTicks(root) {
  const out = new Map();
  for (const pid of processTree(root)) {
    const stat = readProc(`/proc/${pid}/stat`);
    if (!stat) continue;
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    out.set(pid, { name: readProc(`/proc/${pid}/comm`).trim(), ticks: Number(fields[11]) + Number(fields[12]) });
  }
  return out;
}

async function cpuOver(app, ms) {
  const before = cpuTicks(app.pid);
  const started = Date.now();
  await sleep(ms);
  const after = cpuTicks(app.pid);
  const wall = (Date.now() - started) / 1000;
  const byName = new Map();
  for (const [pid, { name, ticks }] of after) {
    const used = (ticks - (before.get(pid)?.ticks ?? 0)) / TICK;
    byName.set(name, (byName.get(name) ?? 0) + used);
  }
  const total = [...byName.values()].reduce((a, b) => a + b, 0);
  return { wall, total, byName };
}

const WATCH_FRAMES = `
  const w = window;
  w.__idleFrames = { gaps: [], updates: [] };
  let last = performance.now();
  const tick = (t) => { w.__idleFrames.gaps.push([t, t - last]); last = t; requestAnimationFrame(tick); };
  requestAnimationFrame(tick);
  new MutationObserver(() => {
    const u = w.__idleFrames.updates;
    const now = performance.now();
    if (!u.length || now - u[u.length - 1] > 500) u.push(now);
  }).observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });`;

const FRAMES = `
  const { gaps, updates } = window.__idleFrames;
  return updates.map((t) => Math.max(0, ...gaps.filter(([at]) => at >= t && at <= t + 1000).map(([, g]) => g)));`;

async function frames(app) {
  await app.execute(WATCH_FRAMES);
  await sleep(FRAME_WATCH_MS);
  return (await app.execute(FRAMES)).filter((g) => g > 0);
}

const MODES = [
  ['composited', {}],
  ['not composited', { WEBKIT_DISABLE_COMPOSITING_MODE: '1' }],
];

async function measure(page, env) {
  const app = new Tarnel();
  try {
    await app.start({ env: { WEBKIT_DISABLE_COMPOSITING_MODE: null, ...env } });
    if (page === 'settings') await app.click('[data-nav="settings"]');
    await sleep(SETTLE_MS);
    const cpu = await cpuOver(app, seconds * 1000);
    const gaps = await frames(app);
    return { cpu, gaps };
  } finally {
    await app.close();
  }
}

console.log(`tarnel idle, ${seconds} s per page after ${SETTLE_MS / 1000} s to settle, ${TARNEL_EXE}`);
for (const [mode, env] of MODES) {
  console.log(`${mode}:`);
  for (const page of ['overview', 'settings']) {
    const { cpu, gaps } = await measure(page, env);
    const parts = [...cpu.byName].filter(([, s]) => s > 0).map(([n, s]) => `${n} ${s.toFixed(2)}`).join(', ');
    console.log(`  ${page.padEnd(9)} cpu ${cpu.total.toFixed(2)} s over ${cpu.wall.toFixed(0)} s = ` +
      `${((cpu.total / cpu.wall) * 100).toFixed(2)} % of one core  (${parts})`);
    console.log(`  ${''.padEnd(9)} longest frame per update: median ${gaps.length ? median(gaps).toFixed(0) : '–'} ms, ` +
      `worst ${gaps.length ? Math.max(...gaps).toFixed(0) : '–'} ms over ${gaps.length} updates`);
  }
}
