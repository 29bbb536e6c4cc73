import { readdirSync, readFileSync } from 'node:fs';
import { basename, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { Page } from 'playwright-core';

export interface MockBridgeOptions {
  /** Answers by command name; defaults to the Windows fixtures. */
  answers?: Record<string, unknown>;
  /** Answers given one per call, the last one repeated; `{ reject: text }` as an item rejects that call. */
  sequences?: Record<string, unknown[]>;
  /** Commands that reject, with their error text. */
  reject?: Record<string, string>;
  /** Delay of every answer in milliseconds (0 by default). */
  delayMs?: number;
  /** Delays of single commands' answers, in place of delayMs. */
  delays?: Record<string, number>;
  /** Events handed to a call's listener at once, before its answer. */
  events?: Record<string, unknown[]>;
}

export interface BridgeCall {
  name: string;
  args: unknown;
}

/** The user agent of the Windows web view, for pages that offer what only Windows has. */
export const WINDOWS_AGENT =
  'Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/131.0.0.0 Safari/537.36 Edg/131.0.0.0';

const FIXTURES = fileURLToPath(new URL('../fixtures/windows/', import.meta.url));

/** The Windows fixture answers, one JSON file per command. */
export function windowsAnswers(): Record<string, unknown> {
  const answers: Record<string, unknown> = {
    'host.app.name': 'Tarnel',
    'host.app.version': '0.3.3',
    'host.window.set_fullscreen': null,
    'host.opener.open_url': null,
    'host.process.restart': null,
    'host.updater.check': null,
  };
  for (const file of readdirSync(FIXTURES)) {
    if (file.endsWith('.json')) answers[basename(file, '.json')] = JSON.parse(readFileSync(join(FIXTURES, file), 'utf8'));
  }
  return answers;
}

interface BridgeSetup {
  answers: Record<string, unknown>;
  sequences: Record<string, unknown[]>;
  reject: Record<string, string>;
  delayMs: number;
  delays: Record<string, number>;
  events: Record<string, unknown[]>;
}

// Runs inside the page before any of its scripts.
function installBridge(setup: BridgeSetup): void {
  const calls: { name: string; args: unknown }[] = [];
  const counts: Record<string, number> = {};
  const w = window as unknown as Record<string, unknown>;
  w.__TARNEL_CALLS__ = calls;
  w.__TARNEL__ = {
    invoke(name: string, args?: unknown, onEvent?: (event: unknown) => void): Promise<unknown> {
      calls.push({ name, args: args ?? null });
      const n = (counts[name] = (counts[name] ?? 0) + 1);
      for (const event of setup.events[name] ?? []) setTimeout(() => onEvent?.(structuredClone(event)));
      return new Promise((resolve, reject) => {
        setTimeout(() => {
          if (name in setup.reject) return reject(setup.reject[name]);
          const seq = setup.sequences[name];
          if (seq && seq.length) {
            const item = seq[Math.min(n, seq.length) - 1] as { reject?: string } | null;
            if (item && typeof item === 'object' && 'reject' in item) return reject(item.reject);
            return resolve(structuredClone(item));
          }
          if (name in setup.answers) return resolve(structuredClone(setup.answers[name]));
          reject(`unknown command: ${name}`);
        }, setup.delays[name] ?? setup.delayMs);
      });
    },
  };
}

/** Puts a fake host bridge into every page of `page` before it loads. */
export async function mockBridge(page: Page, options: MockBridgeOptions = {}): Promise<void> {
  const setup: BridgeSetup = {
    answers: { ...windowsAnswers(), ...options.answers },
    sequences: options.sequences ?? {},
    reject: options.reject ?? {},
    delayMs: options.delayMs ?? 0,
    delays: options.delays ?? {},
    events: options.events ?? {},
  };
  await page.addInitScript(installBridge, setup);
}

/** Every call the page made through the fake bridge so far. */
export function bridgeCalls(page: Page): Promise<BridgeCall[]> {
  return page.evaluate(() => (window as unknown as { __TARNEL_CALLS__: BridgeCall[] }).__TARNEL_CALLS__);
}
