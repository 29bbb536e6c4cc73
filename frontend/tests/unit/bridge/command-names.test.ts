import { readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { expect, it } from 'vitest';
import { COMMAND_NAMES } from '../../../src/bridge/command-names';

const here = dirname(fileURLToPath(import.meta.url));
const table = readFileSync(resolve(here, '../../../../src/app/command_table.cpp'), 'utf8');
const nativeNames = [...table.matchAll(/\{"([a-z_]+)",\s*[TI],/g)].map((m) => m[1]);

// The table is the one list of names; the count is held by its own test (tests/app/command_table_test.cpp).
it('the bridge knows exactly the native command table', () => {
  expect([...COMMAND_NAMES].sort()).toEqual([...nativeNames].sort());
});
