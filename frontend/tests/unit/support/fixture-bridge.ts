import { readdirSync, readFileSync } from 'node:fs';
import { basename, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { vi } from 'vitest';

// A plain path: the test window's URL class is not Node's.
const FIXTURES = join(dirname(fileURLToPath(import.meta.url)), '../../fixtures/windows');

export function fixtureAnswer<T>(name: string): T {
  return JSON.parse(readFileSync(join(FIXTURES, `${name}.json`), 'utf8')) as T;
}

export interface FixtureBridge {
  /** Commands that reject; the rest answer their Windows fixture or an override. */
  reject: Set<string>;
  overrides: Record<string, unknown>;
  invoke: ReturnType<typeof vi.fn<(name: string, args?: object) => Promise<unknown>>>;
  calls: (name: string) => number;
}

/** A host bridge answering every command with its Windows fixture, installed as the native window's. */
export function installFixtureBridge(): FixtureBridge {
  const names = readdirSync(FIXTURES).filter((f) => f.endsWith('.json')).map((f) => basename(f, '.json'));
  const bridge: FixtureBridge = {
    reject: new Set(),
    overrides: {},
    invoke: vi.fn((name: string) => {
      if (bridge.reject.has(name)) return Promise.reject(`${name} failed`);
      if (name in bridge.overrides) return Promise.resolve(structuredClone(bridge.overrides[name]));
      if (names.includes(name)) return Promise.resolve(fixtureAnswer(name));
      if (name.startsWith('host.')) return Promise.resolve(null);
      return Promise.reject(`unknown command: ${name}`);
    }),
    calls: (name) => bridge.invoke.mock.calls.filter(([n]) => n === name).length,
  };
  window.__TARNEL__ = { invoke: bridge.invoke };
  return bridge;
}
