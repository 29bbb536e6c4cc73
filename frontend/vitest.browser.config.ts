import { availableParallelism } from 'node:os';
import { defineConfig } from 'vitest/config';

// Pages run in Debian's Chromium against the built dist; see tests/browser/harness.ts.
export default defineConfig({
  test: {
    environment: 'node',
    include: ['tests/browser/**/*.test.ts'],
    // The limits catch a hang and never measure the machine: on 2 busy cores the slowest test
    // takes about 20 s.
    testTimeout: 90_000,
    hookTimeout: 90_000,
    // Each file starts its own Chromium, profile and servers on free ports, so files share nothing
    // and run side by side, one per core the run may use (taskset counts).
    fileParallelism: true,
    maxWorkers: Math.max(1, availableParallelism()),
    // A slow machine may take a while to show what a test waits for.
    expect: { poll: { timeout: 30_000 } },
  },
});
