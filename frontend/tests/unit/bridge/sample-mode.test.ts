import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { CommandName } from '../../../src/bridge/command-names';

async function sampleWith(search: string) {
  window.history.replaceState(null, '', `/${search}`);
  vi.resetModules();
  return (await import('../../../src/bridge/sample/sample-answers')).sampleAnswer;
}

async function answerAfter(answer: (n: CommandName, a?: Record<string, unknown>) => Promise<unknown>, name: CommandName, args?: Record<string, unknown>) {
  const p = answer(name, args);
  await vi.runAllTimersAsync();
  return p;
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'Date', 'performance'] });
});
afterEach(() => {
  vi.useRealTimers();
  window.history.replaceState(null, '', '/');
});

describe('sample mode', () => {
  it.each([
    { search: '', platform: 'macos', model: /MacBook/ },
    { search: '?platform=android', platform: 'android', model: /Galaxy/ },
    { search: '?platform=ios', platform: 'ios', model: /^iPhone/ },
    { search: '?platform=ipad', platform: 'ios', model: /^iPad/ },
    { search: '?platform=windows', platform: 'macos', model: /MacBook/ },
  ])('device for "$search" is $platform', async ({ search, platform, model }) => {
    const answer = await sampleWith(search);
    const device = (await answerAfter(answer, 'device_info')) as { platform: string; model: string; android?: unknown };
    expect(device.platform).toBe(platform);
    expect(device.model).toMatch(model);
    expect('android' in device).toBe(platform === 'android');
  });

  it.each([
    { search: '', path: null },
    { search: '?usb', path: '/Volumes/TARNEL/Tarnel-kiem-kho.csv' },
  ])('stock file for "$search"', async ({ search, path }) => {
    const answer = await sampleWith(search);
    expect(await answerAfter(answer, 'usb_stock_file')).toBe(path);
    expect(await answerAfter(answer, 'usb_stock_add', { key: 'k', header: 'h', row: 'r' })).toBe(path);
  });

  it('plug shows the headset only from 5 s after load', async () => {
    const answer = await sampleWith('?plug');
    expect(await answerAfter(answer, 'cable_peek')).toEqual([]);
    vi.advanceTimersByTime(4500);
    expect(await answerAfter(answer, 'cable_peek')).toEqual([{ id: 'and:quest', kind: 'vr', name: 'Meta Quest 3' }]);
  });

  it('without plug the cable stays empty', async () => {
    const answer = await sampleWith('');
    vi.advanceTimersByTime(60_000);
    expect(await answerAfter(answer, 'cable_peek')).toEqual([]);
  });

  it.each<{ name: CommandName; args?: Record<string, unknown>; ms: number; want: unknown }>([
    { name: 'stress_cpu', args: { secs: 5 }, ms: 5000, want: [1200, 1196, 1192, 1188, 1184] },
    // No vibration here, so false; the answer still waits like the other delayed commands.
    { name: 'phone_vibrate', ms: 600, want: false },
  ])('$name answers after $ms ms', async ({ name, args, ms, want }) => {
    const answer = await sampleWith('');
    let done = false;
    const p = answer(name, args).then((v) => ((done = true), v));
    await vi.advanceTimersByTimeAsync(ms - 1);
    expect(done).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(await p).toEqual(want);
  });

  it.each<[CommandName, unknown]>([
    ['win_extra', null],
    ['gpu_sample', null],
    ['open_system', false],
    ['reveal_file', false],
  ])('%s answers %j', async (name, want) => {
    const answer = await sampleWith('');
    expect(await answerAfter(answer, name)).toEqual(want);
  });
});
