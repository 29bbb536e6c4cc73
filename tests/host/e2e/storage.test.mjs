import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { useTarnel } from './harness.mjs';

describe('the page’s local storage', () => {
  const app = useTarnel();

  it('survives closing and starting the program again', async () => {
    await app.execute(`localStorage.setItem('tarnel.e2e.v1', JSON.stringify({ saved: 'kept' }))`);
    await app.relaunch();
    assert.equal(await app.execute(`return localStorage.getItem('tarnel.e2e.v1')`), '{"saved":"kept"}');
  });
});
