// Start-up of the real program under Xvfb, driven by WebKitWebDriver.
//   node bench/startup.mjs [runs]      (TARNEL_EXE picks the executable; default build/release/tarnel)
// Per run, from the exec of the program (stamped by the wrapper the driver starts):
//   navigation: the page's navigation starts (performance.timeOrigin);
//   first script: DOMContentLoaded starts, by which the page's first (module) script has run;
//   load: the page's load event has ended.
// Memory: peak resident size (VmHWM) of the program's own process and of its whole
// process tree (with WebKit's web and network processes), read one second after load.
import { readFileSync, readdirSync } from 'node:fs';
import { Tarnel, TARNEL_EXE } from '../tests/host/e2e/harness.mjs';

const runs = Number.parseInt(process.argv[2] ?? '7', 10);

const PAGE_TIMES = `
  const nav = performance.getEntriesByType('navigation')[0];
  return { origin: performance.timeOrigin, dcl: nav.domContentLoadedEventStart, load: nav.loadEventEnd };`;

function status(pid) {
  try { return readFileSync(`/proc/${pid}/status`, 'utf8'); } catch { return ''; }
}

const field = (text, name) => Number((text.match(new RegExp(`^${name}:\\s+(\\d+)`, 'm')) ?? [])[1] ?? 0);

function tree(root) {
  const children = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    const ppid = field(status(entry), 'PPid');
    if (!children.has(ppid)) children.set(ppid, []);
    children.get(ppid).push(Number(entry));
  }
  const out = [];
  const walk = (pid) => { out.push(pid); for (const c of children.get(pid) ?? []) walk(c); };
  walk(root);
  return out;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); const m = s.length >> 1; return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2; };

async function once() {
  const app = new Tarnel();
  try {
    await app.start();
    let t = await app.execute(PAGE_TIMES);
    while (!t.load) { await sleep(50); t = await app.execute(PAGE_TIMES); }
    await sleep(1000);
    const pids = tree(app.pid);
    const hwm = pids.map((p) => field(status(p), 'VmHWM'));
    const exec = app.execAtMs;
    return { navigation: t.origin - exec, script: t.origin + t.dcl - exec, load: t.origin + t.load - exec,
      own_kb: hwm[0], tree_kb: hwm.reduce((a, b) => a + b, 0), processes: pids.length };
  } finally {
    await app.close();
  }
}

const results = [];
for (let i = 0; i < runs; i++) results.push(await once());
const m = (k) => median(results.map((r) => r[k]));
console.log(`tarnel start-up, ${runs} runs, ${TARNEL_EXE}`);
console.log(`  exec -> navigation start  median ${m('navigation').toFixed(0)} ms`);
console.log(`  exec -> first script      median ${m('script').toFixed(0)} ms  (DOMContentLoaded)`);
console.log(`  exec -> load              median ${m('load').toFixed(0)} ms`);
console.log(`  peak memory (VmHWM)       median ${(m('own_kb') / 1024).toFixed(1)} MiB program, ` +
  `${(m('tree_kb') / 1024).toFixed(1)} MiB with its ${m('processes') - 1} WebKit processes`);
