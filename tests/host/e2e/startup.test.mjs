import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { TARNEL_EXE } from './harness.mjs';

describe('start-up', () => {
  it('ends with 101 and says why when there is no display', () => {
    const env = { PATH: process.env.PATH, HOME: '/nonexistent', ASAN_OPTIONS: 'detect_leaks=0' };
    const run = spawnSync(TARNEL_EXE, [], { env, encoding: 'utf8', timeout: 30000 });
    assert.equal(run.status, 101);
    assert.match(run.stderr, /^error while running tarnel application: cannot open display: \n/m);
  });
});
