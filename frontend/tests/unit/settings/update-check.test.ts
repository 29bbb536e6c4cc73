import { beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import type { HostEvent } from '../../../src/bridge/host';

type Listener = (event: HostEvent) => void;
const invoke = vi.fn<(name: string, args?: object, onEvent?: Listener) => Promise<unknown>>();
let checkUpdate: typeof import('../../../src/pages/settings/update-check').checkUpdate;

const OFFER = { version: '0.4.0', current_version: '0.3.3', notes: null, pub_date: null };
const started = (length: number | null): HostEvent => ({ event: 'Started', data: { content_length: length } });
const chunk = (length: number): HostEvent => ({ event: 'Progress', data: { chunk_length: length } });
const finished: HostEvent = { event: 'Finished', data: {} };

// The host answers the check with `offer` and the download with `events` before it resolves (or fails with `failure`).
function host(offer: unknown, events: HostEvent[] = [], failure?: string) {
  invoke.mockImplementation(async (name, _args, onEvent) => {
    if (name === 'host.updater.check') return offer;
    if (name === 'host.updater.download_and_install') {
      for (const e of events) onEvent?.(e);
      if (failure) throw failure;
      return null;
    }
    if (name === 'host.process.restart') return null;
    throw `unknown ${name}`;
  });
}
const names = () => invoke.mock.calls.map((c) => c[0]);

beforeAll(async () => {
  window.__TARNEL__ = { invoke };
  vi.resetModules();
  ({ checkUpdate } = await import('../../../src/pages/settings/update-check'));
});
beforeEach(() => {
  invoke.mockReset();
});

describe('checkUpdate in the native window', () => {
  it.each([
    ['no newer version', () => host(null)],
    ['an answer without a version', () => host({ notes: 'x' })],
  ])('offers nothing after %s', async (_what, setup) => {
    setup();
    await expect(checkUpdate()).resolves.toBeNull();
    expect(names()).toEqual(['host.updater.check']);
  });

  it('rejects a check that could not reach the update address, so it never reads as up to date', async () => {
    invoke.mockRejectedValue('the update manifest could not be read');
    await expect(checkUpdate()).rejects.toBe('the update manifest could not be read');
    expect(names()).toEqual(['host.updater.check']);
  });

  it.each<[string, HostEvent[], number[]]>([
    ['a known length', [started(200), chunk(50), chunk(50), chunk(33), chunk(67), finished], [25, 50, 67, 100]],
    ['no length', [started(null), chunk(50), chunk(150), finished], []],
  ])('installs with %s, reports whole percents and restarts', async (_what, events, percents) => {
    host(OFFER, events);
    const offer = await checkUpdate();
    expect(offer?.version).toBe('0.4.0');
    const seen: number[] = [];
    await offer!.install((p) => seen.push(p));
    expect(seen).toEqual(percents);
    expect(names()).toEqual(['host.updater.check', 'host.updater.download_and_install', 'host.process.restart']);
  });

  it('rejects a failed installation and does not restart', async () => {
    host(OFFER, [started(10), chunk(5)], "the update's signature does not verify");
    const offer = await checkUpdate();
    await expect(offer!.install(() => undefined)).rejects.toBe("the update's signature does not verify");
    expect(names()).not.toContain('host.process.restart');
  });
});

describe('checkUpdate in a browser', () => {
  it('offers nothing and asks no host', async () => {
    const saved = window.__TARNEL__;
    delete window.__TARNEL__;
    vi.resetModules();
    const browser = await import('../../../src/pages/settings/update-check');
    const hostCalls = await import('../../../src/bridge/host-calls');
    await expect(browser.checkUpdate()).resolves.toBeNull();
    await expect(hostCalls.appVersion()).resolves.toBe('dev');
    window.__TARNEL__ = saved;
    expect(invoke).not.toHaveBeenCalled();
  });
});
