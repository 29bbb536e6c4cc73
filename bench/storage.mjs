// The walk of storage_scan (bench/storage_walk.cpp) against `du -s` of the same folders, in turn.
//   node bench/storage.mjs [rounds]   (TARNEL_BENCH_BIN: the folder of the bench programs,
//                                      default build/bench/bench)
// A warm-up run of each first, so both walk a warm cache; then per round the wall time of each
// and the ratio walk / du, printed as min / median / max, with each category's own time and
// whether its budget ran out (partial) in the walk's last run.
import { spawnSync } from 'node:child_process';
import { resolve } from 'node:path';
import { loadAverage, spread } from './proc.mjs';

const ROOT = resolve(import.meta.dirname, '..');
const BIN = resolve(ROOT, process.env.TARNEL_BENCH_BIN ?? 'build/bench/bench', 'bench_storage_walk');
const rounds = Number.parseInt(process.argv[2] ?? '5', 10);

function timed(program, args) {
  const start = process.hrtime.bigint();
  const run = spawnSync(program, args, { encoding: 'utf8', maxBuffer: 1 << 24 });
  if (run.error) throw run.error;
  return { ms: Number(process.hrtime.bigint() - start) / 1e6, out: run.stdout };
}

const loadBefore = loadAverage();
const roots = timed(BIN, ['--roots']).out.split('\n').filter(Boolean);
const du = () => timed('du', ['-s', ...roots]);
const walk = () => timed(BIN, []);
du();
walk();
const ours = [];
const floor = [];
let last = '';
for (let i = 0; i < rounds; i++) {
  const w = walk();
  ours.push(w.ms);
  last = w.out;
  floor.push(du().ms);
}
console.log(`storage walk against du -s of ${roots.join(' ')}, ${rounds} rounds; min / median / max`);
console.log(`  walk ${spread(ours, 0)} ms, du ${spread(floor, 0)} ms, walk / du ${spread(ours.map((t, i) => t / floor[i]), 2)}`);
console.log(`  categories of the last walk (id ms bytes): ${last.trim().split('\n').join('; ')}`);
console.log(`  load average (1, 5, 15 min) before ${loadBefore}, after ${loadAverage()}`);
