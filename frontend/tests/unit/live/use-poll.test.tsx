import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { usePoll } from '../../../src/live/use-poll';
import { englishRootPerTest } from '../support/english-root';

const root = englishRootPerTest();

beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
});

interface PollerProps {
  enabled: boolean;
  ask: () => Promise<number> | Promise<number>[];
  take: (n: number) => void;
  fail?: () => void;
  atOnce?: boolean;
  restartKey?: unknown;
}

function Poller(p: PollerProps) {
  usePoll(p.enabled, 1000, p.ask, p.take, p.fail, { atOnce: p.atOnce, restartKey: p.restartKey });
  return null;
}

const settle = () => act(async () => {
  await vi.advanceTimersByTimeAsync(0);
});

describe('usePoll', () => {
  it('asks at once and then every interval, handing each answer on', async () => {
    let n = 0;
    const ask = vi.fn(() => Promise.resolve(++n));
    const take = vi.fn();
    root.render(<Poller enabled ask={ask} take={take} />);
    await settle();
    await act(() => vi.advanceTimersByTimeAsync(3000));
    expect(ask).toHaveBeenCalledTimes(4);
    expect(take.mock.calls.map(([v]) => v)).toEqual([1, 2, 3, 4]);
  });

  it('asks first one interval later when the caller holds a fresh answer', async () => {
    const ask = vi.fn(() => Promise.resolve(1));
    root.render(<Poller enabled ask={ask} take={() => undefined} atOnce={false} />);
    await act(() => vi.advanceTimersByTimeAsync(999));
    expect(ask).not.toHaveBeenCalled();
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(ask).toHaveBeenCalledTimes(1);
  });

  it('sends a failure to fail, and without one changes nothing', async () => {
    const ask = vi.fn(() => Promise.reject(new Error('no answer')));
    const take = vi.fn();
    const fail = vi.fn();
    root.render(<Poller enabled ask={ask} take={take} fail={fail} />);
    await settle();
    expect(fail).toHaveBeenCalledTimes(1);
    root.render(<Poller enabled ask={ask} take={take} />);
    await act(() => vi.advanceTimersByTimeAsync(1000));
    expect(fail).toHaveBeenCalledTimes(1);
    expect(take).not.toHaveBeenCalled();
  });

  it('asks nothing while disabled and drops an answer that arrives after the stop', async () => {
    let answer: (n: number) => void = () => undefined;
    const ask = vi.fn(() => new Promise<number>((resolve) => (answer = resolve)));
    const take = vi.fn();
    root.render(<Poller enabled={false} ask={ask} take={take} />);
    await act(() => vi.advanceTimersByTimeAsync(5000));
    expect(ask).not.toHaveBeenCalled();
    root.render(<Poller enabled ask={ask} take={take} />);
    await settle();
    root.render(<Poller enabled={false} ask={ask} take={take} />);
    await act(async () => answer(7));
    await act(() => vi.advanceTimersByTimeAsync(5000));
    expect(ask).toHaveBeenCalledTimes(1);
    expect(take).not.toHaveBeenCalled();
  });

  it('hands on each of several answers as it arrives, one failing beside them', async () => {
    const slow: { answer: (n: number) => void } = { answer: () => undefined };
    const ask = () => [new Promise<number>((resolve) => (slow.answer = resolve)), Promise.resolve(2), Promise.reject(new Error('gone'))];
    const take = vi.fn();
    const fail = vi.fn();
    root.render(<Poller enabled ask={ask} take={take} fail={fail} />);
    await settle();
    expect(take.mock.calls.map(([v]) => v)).toEqual([2]);
    expect(fail).toHaveBeenCalledTimes(1);
    await act(async () => slow.answer(1));
    expect(take.mock.calls.map(([v]) => v)).toEqual([2, 1]);
  });

  it('starts afresh when the restart key changes, dropping what the old round still awaits', async () => {
    const answers: ((n: number) => void)[] = [];
    const ask = vi.fn(() => new Promise<number>((resolve) => answers.push(resolve)));
    const take = vi.fn();
    root.render(<Poller enabled ask={ask} take={take} restartKey="a" />);
    await act(() => vi.advanceTimersByTimeAsync(500));
    root.render(<Poller enabled ask={ask} take={take} restartKey="a" />);
    await settle();
    expect(ask).toHaveBeenCalledTimes(1);
    root.render(<Poller enabled ask={ask} take={take} restartKey="b" />);
    await settle();
    expect(ask).toHaveBeenCalledTimes(2);
    await act(async () => {
      answers[0](1);
      answers[1](2);
    });
    expect(take.mock.calls.map(([v]) => v)).toEqual([2]);
    await act(() => vi.advanceTimersByTimeAsync(999));
    expect(ask).toHaveBeenCalledTimes(2);
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(ask).toHaveBeenCalledTimes(3);
  });
});
