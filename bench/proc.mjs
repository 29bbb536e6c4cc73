// What the benchmarks read of /proc about the program and the WebKit processes it starts,
// and the little arithmetic they share.
import { readFileSync, readdirSync } from 'node:fs';

export function readProc(path) {
  try { return readFileSync(path, 'utf8'); } catch { return ''; }
}

/** A numeric field of /proc/<pid>/status; 0 when it is missing. */
export const statusField = (pid, name) =>
  Number((readProc(`/proc/${pid}/status`).match(new RegExp(`^${name}:\\s+(\\d+)`, 'm')) ?? [])[1] ?? 0);

/** The process and every process below it, the root first. */
export function processTree(root) {
  const children = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    const ppid = statusField(entry, 'PPid');
    if (!children.has(ppid)) children.set(ppid, []);
    children.get(ppid).push(Number(entry));
  }
  const out = [];
  const walk = (pid) => { out.push(pid); for (const c of children.get(pid) ?? []) walk(c); };
  walk(root);
  return out;
}

/** The machine's load averages over 1, 5 and 15 minutes. */
export const loadAverage = () => readProc('/proc/loadavg').split(' ').slice(0, 3).join(' ');

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
export const median = (xs) => { const s = [...xs].sort((a, b) => a - b); const m = s.length >> 1; return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2; };

/** min / median / max of a list, each with `digits` decimals. */
export const spread = (xs, digits = 3) =>
  `${Math.min(...xs).toFixed(digits)} / ${median(xs).toFixed(digits)} / ${Math.max(...xs).toFixed(digits)}`;
