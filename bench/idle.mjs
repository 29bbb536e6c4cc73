// Idle cost of the real window under Xvfb, driven by WebKitWebDriver.
//   node bench/idle.mjs [seconds] [runs] [--mode=default|plain] [--page=overview|settings]
//                       [--processes=N] [--undrawn] [--copy] [--settle=S]
//   (TARNEL_EXE picks the executable; default build/release/tarnel)
// The machine runs about N processes meanwhile (default 2000; 0 leaves it as it is): the bench
// starts idle ones to make up the count and ends them when it ends. The host's own share (the
// program's process, which samples the process table every 2 s) is shown on its own.
// Each run of the program is paired with a run of the bare window (bench/bare_window.c: a tiny
// page redrawing one figure every 2 s), the floor; the ratio is the program's total over it.
// For the overview and for a static page (settings), once the page has settled (--settle, 60 s),
// drawn as the window chooses ("default": composited where there is a GPU, plain without one; the
// bare window follows the same rule) and never composited ("plain", as the end-to-end tests run
// it, WEBKIT_DISABLE_COMPOSITING_MODE). Each run starts the program afresh; the figures are medians
// over the runs. With --undrawn the program's page is not displayed (its root display: none): its
// renders still change the document, but nothing is laid out or painted, so what is left is the
// scripts' and the polls' own cost (its frame figures then show nothing of the page).
//   cpu: CPU seconds (user + system, from /proc/<pid>/stat) of the program and of each WebKit
//        process below it over the given time (default 60 s), as a share of one core; the total
//        is theirs and that of the programs the program ran and that ended meanwhile (adb, from
//        the program's cutime + cstime), which are also shown on their own;
//   frames: the page's longest animation-frame gap around each live update (one every 2 s),
//        that is how long the update's render, layout and paint kept the page busy (WebKit has
//        no long-task entries, so the gaps between requestAnimationFrame calls stand in for
//        them); median and worst over the updates seen. Watched after the CPU figure, since
//        the watcher itself makes the page draw every frame; the bare window's, whose page
//        changes one figure, is shown as the floor (a frame at 60 Hz is itself 16.7 ms);
//   dropped: the updates after which a frame came late by half a frame or more (a gap of
//        1.5 times the window's frame interval, the median gap over the watch), so that the
//        update's work did not fit in the frame it fell in;
//   load: the machine's one-minute load average (/proc/loadavg) while measuring.
// With --copy each pair gets a third run: the bare window showing a copy of the program's page with
// its live changes replayed (bench/page-copy.mjs), that is what drawing the page itself costs
// WebKit, with none of the program's scripts, host or polls.
import { spawn, spawnSync } from 'node:child_process';
import { readdirSync } from 'node:fs';
import { Tarnel, TARNEL_EXE } from '../tests/host/e2e/harness.mjs';
import { bareDrawingEnv, bareWindow } from './bare.mjs';
import { copyPage } from './page-copy.mjs';
import { loadAverage, median, processTree, readProc, sleep, spread } from './proc.mjs';

const flags = Object.fromEntries(process.argv.slice(2).filter((a) => a.startsWith('--')).map((a) => a.slice(2).split('=')));
const [secondsArg, runsArg] = process.argv.slice(2).filter((a) => !a.startsWith('--'));
const seconds = Number.parseInt(secondsArg ?? '60', 10);
const runs = Number.parseInt(runsArg ?? '3', 10);
const undrawn = 'undrawn' in flags;
const copied = 'copy' in flags;
// The script engine's compilers are still at work for about the first 45 s after the page has
// loaded; the idle cost is what follows.
const SETTLE_MS = Number.parseInt(flags.settle ?? '60', 10) * 1000;
const FRAME_WATCH_MS = 20_000;
const TICK = Number(spawnSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }).stdout.trim()) || 100;

const load = () => Number(readProc('/proc/loadavg').split(' ')[0]);
const processCount = () => readdirSync('/proc').filter((e) => /^\d+$/.test(e)).length;

// Idle processes that bring the machine's count up to `target`; ended by the returned function.
async function extraProcesses(target) {
  const started = [];
  const end = () => { for (const child of started) try { child.kill('SIGKILL'); } catch {} };
  process.once('exit', end);
  for (let n = target - processCount(); n > 0; n--) {
    started.push(spawn('sleep', ['86400'], { stdio: 'ignore' }));
    if (n % 200 === 0) await sleep(50);
  }
  return end;
}

const CHILDREN = 'ended programs';

// utime + stime in clock ticks, and the short name, of every process in the tree; and, under
// CHILDREN, cutime + cstime of the program: the programs it started that have ended since (adb).
function cpuTicks(root) {
  const out = new Map();
  for (const pid of processTree(root)) {
    const stat = readProc(`/proc/${pid}/stat`);
    if (!stat) continue;
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    out.set(pid, { name: readProc(`/proc/${pid}/comm`).trim(), ticks: Number(fields[11]) + Number(fields[12]) });
    if (pid === root) out.set(CHILDREN, { name: CHILDREN, ticks: Number(fields[13]) + Number(fields[14]) });
  }
  return out;
}

// Shares of one core, in per cent, by process name and in total.
async function cpuOver(app, ms) {
  const before = cpuTicks(app.pid);
  const started = Date.now();
  const loads = [load()];
  while (Date.now() - started < ms) {
    await sleep(Math.min(5000, ms - (Date.now() - started)));
    loads.push(load());
  }
  const after = cpuTicks(app.pid);
  const wall = (Date.now() - started) / 1000;
  const pct = { total: 0 };
  for (const [pid, { name, ticks }] of after) {
    const used = ((ticks - (before.get(pid)?.ticks ?? 0)) / TICK / wall) * 100;
    pct[name] = (pct[name] ?? 0) + used;
    pct.total += used;
  }
  return { pct, load: median(loads) };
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
  const sorted = gaps.map(([, g]) => g).sort((a, b) => a - b);
  return { interval: sorted[Math.floor(sorted.length / 2)] ?? NaN,
    longest: updates.map((t) => Math.max(0, ...gaps.filter(([at]) => at >= t && at <= t + 1000).map(([, g]) => g))) };`;

async function frames(app) {
  await app.execute(WATCH_FRAMES);
  await sleep(FRAME_WATCH_MS);
  const { interval, longest } = await app.execute(FRAMES);
  return { interval, gaps: longest.filter((g) => g > 0) };
}

// "default" draws as the window chooses (composited where there is a GPU); "plain" never composites.
const MODES = { default: {}, plain: { WEBKIT_DISABLE_COMPOSITING_MODE: '1' } };
const PAGES = ['overview', 'settings'];
const UNDRAWN = `const style = document.createElement('style');
  style.textContent = '#root { display: none !important; }';
  document.head.append(style);`;

// Starts `exe` afresh on `page` and waits for it to settle.
async function settled(app, page, env, exe) {
  await app.start({ exe, env: { WEBKIT_DISABLE_COMPOSITING_MODE: null, ...env } });
  if (page === 'settings') await app.click('[data-nav="settings"]');
  if (page !== 'bare' && undrawn) await app.execute(UNDRAWN);
  await sleep(SETTLE_MS);
}

async function measure(page, env, exe) {
  const app = new Tarnel();
  try {
    await settled(app, page, env, exe);
    const processes = processCount();
    const cpu = await cpuOver(app, seconds * 1000);
    const { interval, gaps } = await frames(app);
    return { ...cpu, gaps, interval, processes, host: cpu.pct[hostName(exe)] ?? 0 };
  } finally {
    await app.close();
  }
}

const fixed = (x, digits = 2) => (Number.isFinite(x) ? x.toFixed(digits) : '–');

// The program's own process, by the short name the system gives it.
const hostName = (exe) => exe.split('/').pop().slice(0, 15);

// The median over the runs of each run's median longest frame, those medians, and the worst frame.
function longestFrames(results) {
  const longest = results.map((r) => (r.gaps.length ? median(r.gaps) : NaN));
  const worst = Math.max(...results.flatMap((r) => r.gaps));
  const dropped = results.reduce((n, r) => n + r.gaps.filter((g) => g >= 1.5 * r.interval).length, 0);
  const updates = results.reduce((n, r) => n + r.gaps.length, 0);
  return `median ${fixed(median(longest), 0)} ms (runs ${longest.map((g) => fixed(g, 0)).join(' ')}), worst ${fixed(worst, 0)} ms; ` +
    `frame interval ${fixed(median(results.map((r) => r.interval)), 1)} ms; a frame dropped after ${dropped} of ${updates} updates`;
}

// The copy of `page` as the program draws it in `env`, made once per case.
async function pageCopy(page, env) {
  const app = new Tarnel();
  try {
    await settled(app, page, env, TARNEL_EXE);
    return await copyPage(app);
  } finally {
    await app.close();
  }
}

function reportCopy(results, floor, copy, copies) {
  if (!copy) return console.log('  page alone: no live change was seen to copy');
  const total = (list) => list.map((r) => r.pct.total);
  console.log(`  page alone (its copy in the bare window, ${copy.changes} changes over ${copy.updates} updates replayed): ` +
    `cpu ${fixed(median(total(copies)))} % (runs ${total(copies).map((x) => fixed(x)).join(' ')}); ` +
    `page alone / bare window ${spread(copies.map((r, i) => r.pct.total / floor[i].pct.total), 2)}, ` +
    `ours / page alone ${spread(results.map((r, i) => r.pct.total / copies[i].pct.total), 2)}`);
}

function report(mode, page, results, floor) {
  const names = [...new Set(results.flatMap((r) => Object.keys(r.pct)))].filter((n) => n !== 'total');
  const part = (n) => median(results.map((r) => r.pct[n] ?? 0));
  console.log(`${mode} ${page}${undrawn ? ' (not drawn)' : ''}: cpu ${fixed(part('total'))} % of one core ` +
    `(${names.map((n) => `${n} ${fixed(part(n))}`).join(', ')}); runs ${results.map((r) => fixed(r.pct.total)).join(' ')}`);
  console.log(`  longest frame per update: ${longestFrames(results)}; load ${results.map((r) => fixed(r.load)).join(' ')}`);
  console.log(`  host process: ${fixed(median(results.map((r) => r.host)))} % (runs ${results.map((r) => fixed(r.host)).join(' ')}) ` +
    `at ${results.map((r) => r.processes).join(' ')} processes; host / bare window total, min / median / max: ` +
    `${spread(results.map((r, i) => r.host / floor[i].pct.total), 2)}`);
  console.log(`  bare window: cpu ${fixed(median(floor.map((r) => r.pct.total)))} % (runs ` +
    `${floor.map((r) => fixed(r.pct.total)).join(' ')}); ours / bare, min / median / max: ` +
    `${spread(results.map((r, i) => r.pct.total / floor[i].pct.total), 2)}`);
  // A frame at 60 Hz is 16.7 ms: the bare window's own figure is the floor of this one.
  console.log(`  bare window's longest frame per update: ${longestFrames(floor)}; load ${floor.map((r) => fixed(r.load)).join(' ')}`);
}

const loadBefore = loadAverage();
const bare = bareWindow();
const endExtra = await extraProcesses(Number.parseInt(flags.processes ?? '2000', 10));
console.log(`tarnel idle, ${runs} runs of ${seconds} s per case after ${SETTLE_MS / 1000} s to settle, ${TARNEL_EXE}; ` +
  `${processCount()} processes on the machine`);
for (const [mode, env] of Object.entries(MODES)) {
  if (flags.mode && flags.mode !== mode) continue;
  for (const page of PAGES) {
    if (flags.page && flags.page !== page) continue;
    const results = [];
    const floor = [];
    const copies = [];
    const copy = copied ? await pageCopy(page, env) : null;
    for (let i = 0; i < runs; i++) {
      results.push(await measure(page, env, TARNEL_EXE));
      floor.push(await measure('bare', { ...bareDrawingEnv(), ...env }, bare));
      if (copy) copies.push(await measure('bare', { ...bareDrawingEnv(), ...env, BARE_PAGE: copy.file }, bare));
    }
    report(mode, page, results, floor);
    if (copied) reportCopy(results, floor, copy, copies);
  }
}
endExtra();
console.log(`load average (1, 5, 15 min) before ${loadBefore}, after ${loadAverage()}`);
