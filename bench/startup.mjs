// Start-up of the real program against a bare GTK + WebKitGTK window serving a tiny page from a
// custom scheme (bench/bare_window.c), under Xvfb, driven by WebKitWebDriver, in alternating runs.
//   node bench/startup.mjs [runs] [--copy]   (TARNEL_EXE picks the executable; default build/release/tarnel)
// Per run, from the exec of the program (stamped by the wrapper the driver starts):
//   navigation: the page's navigation starts (performance.timeOrigin);
//   first script: DOMContentLoaded starts, by which the page's first (module) script has run;
//   load: the page's load event has ended;
//   script part: navigation start to first script, what the page's own files cost;
//   cards (the program only): the overview's cards are filled, no "Reading device info…" left;
//        seen by an observer set up as soon as the window has the program's document, before
//        its scripts have run (counted under "late" in a run where the cards were already filled
//        when it was set up, the figure then an upper bound);
//   first frame drawn (the program only): the page's own mark from a task posted by its first
//        frame's callback, which runs once that frame's style, layout and paint are done.
// With --copy each pair gets a third run: the bare window showing a still copy of the filled
// overview (bench/page-copy.mjs), whose first frame drawn is what the page itself costs WebKit.
// Ratios are the program's run over the bare window's run next to it: min / median / max.
// Memory: peak resident size (VmHWM) of the program's own process and of its whole
// process tree (with WebKit's web and network processes), read one second after load.
import { Tarnel, TARNEL_EXE } from '../tests/host/e2e/harness.mjs';
import { bareWindow } from './bare.mjs';
import { copyStill } from './page-copy.mjs';
import { loadAverage, median, processTree, sleep, spread, statusField } from './proc.mjs';

const runs = Number.parseInt(process.argv.slice(2).find((a) => !a.startsWith('--')) ?? '7', 10);
const copied = process.argv.includes('--copy');

const PAGE_TIMES = `
  const nav = performance.getEntriesByType('navigation')[0];
  return { origin: performance.timeOrigin, dcl: nav.domContentLoadedEventStart, load: nav.loadEventEnd };`;

// Runs again and again from the session's start until the program's document is there (the
// host's start-of-document script has defined __TARNEL__); there it sets up the observer.
const WATCH_CARDS = `
  if (!window.__TARNEL__) return false;
  if (window.__cards) return true;
  const filled = () => !!document.querySelector('.content .stack') &&
    !document.querySelector('.content').textContent.includes('Reading device info');
  const cards = (window.__cards = { at: null, late: filled() });
  const look = () => {
    if (cards.at !== null || !filled()) return;
    cards.at = performance.timeOrigin + performance.now();
    observer.disconnect();
  };
  const observer = new MutationObserver(look);
  observer.observe(document, { subtree: true, childList: true, characterData: true });
  look();
  return true;`;

// The page's own marks of the start (frontend/src/shell/start-marks.ts), as times since the epoch.
const START_MARKS = `
  return Object.fromEntries(performance.getEntriesByType('mark').filter((m) => m.name.startsWith('tarnel:'))
    .map((m) => [m.name.slice(7), performance.timeOrigin + m.startTime]));`;

const CARDS_FILLED = `
  const done = arguments[arguments.length - 1];
  const wait = () => (window.__cards.at !== null ? done(window.__cards) : setTimeout(wait, 20));
  wait();`;

async function once(exe, cards, env = {}) {
  const app = new Tarnel();
  try {
    // Both windows are watched the same way, so the driver's calls during the load cost both alike.
    await app.start({ exe, env, beforeLoad: WATCH_CARDS });
    let t = await app.execute(PAGE_TIMES);
    while (!t.load) { await sleep(50); t = await app.execute(PAGE_TIMES); }
    const filled = cards ? await app.executeAsync(CARDS_FILLED) : null;
    await sleep(1000);
    const marks = await app.execute(START_MARKS);
    const pids = processTree(app.pid);
    const hwm = pids.map((p) => statusField(p, 'VmHWM'));
    const exec = app.execAtMs;
    return { execMs: exec, navigation: t.origin - exec, script: t.origin + t.dcl - exec, load: t.origin + t.load - exec, part: t.dcl,
      cards: filled ? filled.at - exec : NaN, late: filled?.late ?? false,
      marks, own_kb: hwm[0], tree_kb: hwm.reduce((a, b) => a + b, 0), processes: pids.length };
  } finally {
    await app.close();
  }
}

// The page's marks are named by root datum; the host's commands behind them.
const COMMANDS = { device: 'device_info', checks: 'security_checks', deep: 'deep_info', details: 'hardware_details',
  win: 'win_extra', crashes: 'system_crashes', apps: 'list_apps', startup: 'startup_items', live: 'live_stats' };
const FRAME_MS = 1000 / 60;

// Per first call, over the runs: exec -> the page's call, call -> answer, answer -> the first frame
// after its commit (the frame that draws it), and how many runs drew it within one frame of the
// later of its answer and the page's first frame (an answer in before the page has drawn at all
// is drawn in the first frame).
function callTimes(runs) {
  const since = (r, a, b) => r.marks[b] - r.marks[a];
  const late = (r, key) => r.marks[`drawn:${key}`] - Math.max(r.marks[`answer:${key}`], r.marks['drawn:page'] ?? 0);
  console.log('  first calls (ms since exec unless named; min / median / max):');
  for (const [key, name] of Object.entries(COMMANDS)) {
    const seen = runs.filter((r) => r.marks[`answer:${key}`] !== undefined);
    if (!seen.length) continue;
    const list = (f) => spread(seen.map(f), 0);
    const drawn = seen.filter((r) => r.marks[`drawn:${key}`] !== undefined);
    const inFrame = drawn.filter((r) => late(r, key) <= FRAME_MS).length;
    console.log(`    ${name.padEnd(17)} call ${list((r) => r.marks[`call:${key}`] - r.execMs)}, ` +
      `call -> answer ${list((r) => since(r, `call:${key}`, `answer:${key}`))}` +
      (drawn.length ? `, drawn ${spread(drawn.map((r) => r.marks[`drawn:${key}`] - r.execMs), 0)} ` +
        `(answer -> drawn ${spread(drawn.map((r) => since(r, `answer:${key}`, `drawn:${key}`)), 0)}; ` +
        `within a frame in ${inFrame} of ${drawn.length})` : ''));
  }
  for (const [mark, what] of [['render:app', 'first render asked'], ['drawn:page', "page's first frame"], ['shown:page', 'that frame drawn']]) {
    const has = runs.filter((r) => r.marks[mark] !== undefined);
    if (has.length) console.log(`    ${what.padEnd(19)} ${spread(has.map((r) => r.marks[mark] - r.execMs), 0)}`);
  }
}

// Where the time to the cards goes, each step from the one before (medians, ms): the host's start to
// the page's navigation, the page's files to its entry's first call, the texts (and the answers in by
// then) to the first render, that render to the cards filled, and on to the frame that draws them.
function stages(runs, floor) {
  const at = (r, mark) => r.marks[mark] - r.execMs;
  const steps = [['navigation', (r) => r.navigation], ['entry runs', (r) => at(r, 'call:device')],
    ['first render asked', (r) => at(r, 'render:app')], ['cards filled', (r) => r.cards], ['first frame', (r) => at(r, 'drawn:page')],
    ['that frame drawn', (r) => at(r, 'shown:page')]];
  const parts = steps.map(([name, f], i) => {
    const took = median(runs.map((r) => f(r) - (i ? steps[i - 1][1](r) : 0)));
    return `${i ? '-> ' : 'exec -> '}${name} ${took.toFixed(0)}`;
  });
  console.log(`  stages (median ms, each from the one before): ${parts.join(', ')}; ` +
    `bare: exec -> navigation ${median(floor.map((r) => r.navigation)).toFixed(0)}, -> first script ${median(floor.map((r) => r.script - r.navigation)).toFixed(0)}`);
}

// The still copy of the program's overview, as it stands once filled (bench/page-copy.mjs).
async function stillCopy() {
  const app = new Tarnel();
  try {
    await app.start({ exe: TARNEL_EXE });
    await sleep(5000);
    return await copyStill(app);
  } finally {
    await app.close();
  }
}

const loadBefore = loadAverage();
const bare = bareWindow();
const still = copied ? await stillCopy() : null;
const ours = [];
const floor = [];
const copies = [];
for (let i = 0; i < runs; i++) {
  ours.push(await once(TARNEL_EXE, true));
  floor.push(await once(bare, false));
  if (still) copies.push(await once(bare, false, { BARE_PAGE: still }));
}
const m = (list, k) => median(list.map((r) => r[k]));
const ratio = (k) => spread(ours.map((r, i) => r[k] / floor[i][k]));
const ms = (list, k) => spread(list.map((r) => r[k]), 0);
console.log(`start-up, ${runs} alternating runs each, ${TARNEL_EXE} against ${bare}; min / median / max`);
console.log(`  exec -> navigation start  ours ${ms(ours, 'navigation')} ms, bare ${ms(floor, 'navigation')} ms, ratio ${ratio('navigation')}`);
console.log(`  exec -> first script      ours ${ms(ours, 'script')} ms, bare ${ms(floor, 'script')} ms, ratio ${ratio('script')}`);
console.log(`  navigation -> first script ours ${ms(ours, 'part')} ms, bare ${ms(floor, 'part')} ms`);
console.log(`  exec -> load              ours ${ms(ours, 'load')} ms, bare ${ms(floor, 'load')} ms, ratio ${ratio('load')}`);
console.log(`  exec -> overview cards    ours ${ms(ours, 'cards')} ms (late in ${ours.filter((r) => r.late).length} runs)`);
console.log(`  exec -> cards / bare window's exec -> first script: ${spread(ours.map((r, i) => r.cards / floor[i].script))}`);
// The page's own mark once its first frame (which holds the cards when every answer came before it) is drawn.
const shown = (r) => r.marks['shown:page'] - r.execMs;
console.log(`  exec -> first frame drawn / bare window's exec -> first script: ${spread(ours.map((r, i) => shown(r) / floor[i].script))}`);
if (still) {
  console.log(`  the page alone (a still copy of the filled overview in the bare window): exec -> first frame drawn ` +
    `${spread(copies.map(shown), 0)} ms; / bare window's exec -> first script ${spread(copies.map((r, i) => shown(r) / floor[i].script))}`);
}
callTimes(ours);
stages(ours, floor);
console.log(`  load average (1, 5, 15 min) before ${loadBefore}, after ${loadAverage()}`);
console.log(`  peak memory (VmHWM)       median ${(m(ours, 'own_kb') / 1024).toFixed(1)} MiB program, ` +
  `${(m(ours, 'tree_kb') / 1024).toFixed(1)} MiB with its ${m(ours, 'processes') - 1} WebKit processes; ` +
  `bare ${(m(floor, 'own_kb') / 1024).toFixed(1)} / ${(m(floor, 'tree_kb') / 1024).toFixed(1)} MiB`);
