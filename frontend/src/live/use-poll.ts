import { useEffect, useEffectEvent } from 'react';

export interface PollTiming {
  /** False when the caller already holds a fresh answer: the first ask comes one interval later. */
  atOnce?: boolean;
  /** A new value stops the poll and starts it afresh, as a change of `enabled` would. */
  restartKey?: unknown;
}

/**
 * Asks at once and then every `everyMs` while enabled. Each answer goes to `take`, each of several
 * asked together as it arrives; a failure goes to `fail`, and without one changes nothing.
 * Answers that arrive after the stop are dropped.
 */
export function usePoll<T>(
  enabled: boolean,
  everyMs: number,
  ask: () => Promise<T> | Promise<T>[],
  take: (answer: T) => void,
  fail?: () => void,
  { atOnce = true, restartKey }: PollTiming = {},
): void {
  const asked = useEffectEvent(ask);
  const answered = useEffectEvent(take);
  const failed = useEffectEvent(() => fail?.());
  useEffect(() => {
    if (!enabled) return;
    let stopped = false;
    const poll = () => {
      for (const pending of [asked()].flat()) {
        pending.then(
          (answer) => {
            if (!stopped) answered(answer);
          },
          () => {
            if (!stopped) failed();
          },
        );
      }
    };
    if (atOnce) poll();
    const timer = setInterval(poll, everyMs);
    return () => {
      stopped = true;
      clearInterval(timer);
    };
  }, [enabled, everyMs, atOnce, restartKey]);
}
