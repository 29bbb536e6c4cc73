import { runBenchmarks } from '../../bridge/commands';
import type { BenchmarkResult } from '../../bridge/records';
import type { NetResult } from '../../report/report';
import { speedTest } from '../../speed/speed-test';
import { EMPTY_BENCH } from './flow-readings';

export interface Measurements {
  bench: Promise<BenchmarkResult>;
  net: Promise<NetResult | null>;
}

let running: Measurements | null = null;

/**
 * The benchmark, then the network speed test. A check that starts while an earlier check's run is
 * still going (the user left and came back) joins that run: two overlapping runs would slow each
 * other down and both sets of figures would be wrong.
 */
export function measure(): Measurements {
  if (running) return running;
  const bench = runBenchmarks().then(
    (b) => b ?? EMPTY_BENCH,
    () => EMPTY_BENCH,
  );
  const net = bench.then(() => speedTest()).catch(() => null);
  const run: Measurements = { bench, net };
  running = run;
  void net.then(() => {
    if (running === run) running = null;
  });
  return run;
}
