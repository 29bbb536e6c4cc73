import { act, useEffect } from 'react';
import { describe, expect, it, vi } from 'vitest';
import type { RootData, RootKey, Unread } from '../../../src/pages/page-props';
import { englishRootPerTest } from '../support/english-root';

type Answer = { value: unknown } | { reject: string };

const COMMANDS: Record<string, RootKey> = {
  deviceInfo: 'device',
  securityChecks: 'checks',
  deepInfo: 'deep',
  hardwareDetails: 'details',
  winExtra: 'win',
  systemCrashes: 'crashes',
  listApps: 'apps',
  startupItems: 'startup',
};

// Each root command waits until the test answers it.
const waiting = new Map<RootKey, (answer: Answer) => void>();

vi.mock('../../../src/bridge/commands', () => {
  const ask = (key: RootKey) => () =>
    new Promise((resolve, reject) => {
      waiting.set(key, (a) => ('reject' in a ? reject(a.reject) : resolve(a.value)));
    });
  return Object.fromEntries(Object.entries(COMMANDS).map(([name, key]) => [name, vi.fn(ask(key))]));
});

const { answeredWithoutData, startRootData, useRootData } = await import('../../../src/shell/root-data');
const commands = await import('../../../src/bridge/commands');

const root = englishRootPerTest();
type Seen = {
  data: RootData;
  unread: Unread;
  refresh: () => void;
  setApps: (a: RootData['apps']) => void;
  progress: { done: number; total: number } | null;
};
const latest: { current: Seen | null } = { current: null };

const seen = () => latest.current!;

function Probe() {
  const state = useRootData();
  useEffect(() => {
    latest.current = state;
  });
  return null;
}

async function answer(key: RootKey, a: Answer) {
  await act(async () => {
    waiting.get(key)!(a);
  });
}

const details = (sections: unknown[]) => ({ sections, disk_health: 'ok', disk_health_detail: '', driver_issues: [] });
const app = { id: 'a', name: 'A' };

describe('answeredWithoutData', () => {
  it.each<[RootKey, unknown, boolean]>([
    ['win', null, true],
    ['win', { gpus: [] }, false],
    ['crashes', { ok: false }, false],
    ['apps', [], true],
    ['apps', [app], false],
    ['startup', [], true],
    ['checks', [], true],
    ['details', details([]), true],
    ['details', details([{ id: 'system', rows: [] }]), false],
  ])('%s answering %j: %s', (key, value, without) => {
    expect(answeredWithoutData(key, value as RootData[RootKey])).toBe(without);
  });
});

describe('useRootData', () => {
  it('keeps "not loaded" apart from "answered without data" for each datum', async () => {
    root.render(<Probe />);
    act(() => seen().refresh());
    expect(seen().unread).toEqual({});

    await answer('win', { value: null });
    await answer('crashes', { reject: 'failed' });
    await answer('apps', { value: [] });
    await answer('device', { value: { model: 'PC' } });
    expect(seen().data.win).toBeNull();
    expect(seen().data.crashes).toBeNull();
    expect(seen().data.apps).toEqual([]);
    expect(seen().unread).toEqual({ win: true, crashes: true, apps: true, device: false });
    // Still on its way: null, and not unread.
    expect(seen().data.deep).toBeNull();
    expect(seen().unread.deep).toBeUndefined();
  });

  it('a refresh of the apps list is loading again until it answers', async () => {
    root.render(<Probe />);
    act(() => seen().refresh());
    await answer('apps', { value: [] });
    expect(seen().unread.apps).toBe(true);
    act(() => seen().setApps(null));
    expect(seen().unread.apps).toBe(false);
    act(() => seen().setApps([app] as RootData['apps']));
    expect(seen().unread.apps).toBe(false);
    act(() => seen().setApps([]));
    expect(seen().unread.apps).toBe(true);
  });

  it('a later good answer clears the unread mark', async () => {
    root.render(<Probe />);
    act(() => seen().refresh());
    await answer('win', { reject: 'failed' });
    expect(seen().unread.win).toBe(true);
    act(() => seen().refresh());
    await answer('win', { value: { gpus: [] } });
    expect(seen().unread.win).toBe(false);
    expect(seen().data.win).toEqual({ gpus: [] });
  });
});

describe('the start\'s early run', () => {
  it('shows what answered before the first render in it, and the first refresh asks nothing again', async () => {
    vi.mocked(commands.deviceInfo).mockClear();
    startRootData();
    expect(commands.deviceInfo).toHaveBeenCalledTimes(1);
    waiting.get('device')!({ value: { model: 'PC' } });
    waiting.get('win')!({ reject: 'failed' });
    await Promise.resolve();
    await Promise.resolve();

    // The first render, before any refresh: the two answers are in it.
    root.render(<Probe />);
    expect(seen().data.device).toEqual({ model: 'PC' });
    expect(seen().unread).toEqual({ device: false, win: true });

    act(() => seen().refresh());
    expect(commands.deviceInfo).toHaveBeenCalledTimes(1);
    expect(seen().progress).toEqual({ done: 2, total: 8 });
    // An answer of the early run after the refresh took it is stored as any other.
    await answer('deep', { value: { model_name: 'X' } });
    expect(seen().data.deep).toEqual({ model_name: 'X' });
    expect(seen().progress).toEqual({ done: 3, total: 8 });

    // A later refresh asks again.
    act(() => seen().refresh());
    expect(commands.deviceInfo).toHaveBeenCalledTimes(2);
  });
});
