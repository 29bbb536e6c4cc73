import { defineConfig } from 'vitest/config';

// Pages run in Debian's Chromium against the built dist; see tests/browser/harness.ts.
export default defineConfig({
  test: {
    environment: 'node',
    include: ['tests/browser/**/*.test.ts'],
    testTimeout: 30_000,
    hookTimeout: 30_000,
    fileParallelism: false,
    // A slow machine may take a while to show what a test waits for.
    expect: { poll: { timeout: 10_000 } },
  },
});
