import { useEffect, useEffectEvent } from 'react';

/**
 * Asks at once and then every `everyMs` while enabled. Each answer goes to `take`; a failure
 * goes to `fail`, and without one changes nothing. Answers that arrive after the stop are dropped.
 */
export function usePoll<T>(
  enabled: boolean,
  everyMs: number,
  ask: () => Promise<T>,
  take: (answer: T) => void,
  fail?: () => void,
): void {
  const asked = useEffectEvent(ask);
  const answered = useEffectEvent(take);
  const failed = useEffectEvent(() => fail?.());
  useEffect(() => {
    if (!enabled) return;
    let stopped = false;
    const poll = () =>
      asked().then(
        (answer) => {
          if (!stopped) answered(answer);
        },
        () => {
          if (!stopped) failed();
        },
      );
    poll();
    const timer = setInterval(poll, everyMs);
    return () => {
      stopped = true;
      clearInterval(timer);
    };
  }, [enabled, everyMs]);
}
