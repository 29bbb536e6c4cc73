import { readdirSync, readFileSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { expect, it } from 'vitest';

const here = dirname(fileURLToPath(import.meta.url));
const bridgeDir = resolve(here, '../../../src/bridge');
const table = readFileSync(resolve(here, '../../../../src/app/command_table.cpp'), 'utf8');

/** The argument keys each native row reads: `{"name", …, reads(fn, Text{"key"}, …)}` or `row("name", reads(…))`. */
function nativeKeys(): Map<string, string[]> {
  const rows = new Map<string, string[]>();
  for (const m of table.matchAll(/(?:\{|row\()"([a-z_.]+)",[^\n]*?reads\(([^\n]*)\)/g)) {
    rows.set(m[1], [...m[2].matchAll(/[A-Za-z0-9]+\{"([A-Za-z_]+)"\}/g)].map((k) => k[1]));
  }
  return rows;
}

/** The keys of every call the bridge makes with an object literal: `call<T>('name', { a, b: x })`. */
function pageCalls(): { name: string; keys: string[] }[] {
  const calls = [];
  for (const file of readdirSync(bridgeDir).filter((f) => f.endsWith('.ts') && !f.endsWith('.test.ts'))) {
    const text = readFileSync(resolve(bridgeDir, file), 'utf8');
    for (const m of text.matchAll(/\b(?:call|hostInvoke)(?:<[^>]*>)?\('([a-z_.]+)',\s*\{([^}]*)\}/g)) {
      const keys = m[2].split(',').map((part) => part.split(':')[0].trim()).filter(Boolean);
      calls.push({ name: m[1], keys });
    }
  }
  return calls;
}

it('every argument key the page sends is read by the native row of that command', () => {
  const native = nativeKeys();
  const calls = pageCalls();
  expect(calls.length).toBeGreaterThan(8);
  for (const { name, keys } of calls) {
    expect(native.has(name), `${name} has a native row`).toBe(true);
    expect(native.get(name), name).toEqual(expect.arrayContaining(keys));
  }
});

it('every key a core command reads is one the page sends', () => {
  const native = nativeKeys();
  for (const { name, keys } of pageCalls().filter((c) => !c.name.startsWith('host.'))) {
    expect([...keys].sort(), name).toEqual([...native.get(name)!].sort());
  }
});
