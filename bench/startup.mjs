// Start-up of the real program under Xvfb, driven by WebKitWebDriver.
//   node bench/startup.mjs [runs]      (TARNEL_EXE picks the executable; default build/release/tarnel)
// Per run, from the exec of the program (stamped by the wrapper the driver starts):
//   navigation: the page's navigation starts (performance.timeOrigin);
//   first script: DOMContentLoaded starts, by which the page's first (module) script has run;
//   load: the page's load event has ended.
// Memory: peak resident size (VmHWM) of the program's own process and of its whole
// process tree (with WebKit's web and network processes), read one second after load.
import { Tarnel, TARNEL_EXE } from '../tests/host/e2e/harness.mjs';
import { median, processTree, sleep, statusField } from './proc.mjs';

const runs = Number.parseInt(process.argv[2] ?? '7', 10);

const PAGE_TIMES = `
  const nav = performance.getEntriesByType('navigation')[0];
  return { origin: performance.timeOrigin, dcl: nav.domContentLoadedEventStart, load: nav.loadEventEnd };`;

async function once() {
  const app = new Tarnel();
  try {
    await app.start();
    let t = await app.execute(PAGE_TIMES);
    while (!t.load) { await sleep(50); t = await app.execute(PAGE_TIMES); }
    await sleep(1000);
    const pids = processTree(app.pid);
    const hwm = pids.map((p) => statusField(p, 'VmHWM'));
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
