import { useEffect, useState } from 'react';
import { liveStats } from '../bridge/commands';
import type { LiveStats } from '../bridge/records';
import { appendLiveSample, type LiveSample } from './live-history';

const LIVE_EVERY_MS = 2000;

export function useLive(enabled: boolean): { live: LiveStats | null; hist: LiveSample[] } {
  const [state, setState] = useState<{ live: LiveStats | null; hist: LiveSample[] }>({ live: null, hist: [] });
  useEffect(() => {
    if (!enabled) return;
    let stopped = false;
    const poll = () =>
      liveStats().then(
        (live) => {
          if (!stopped && live) setState((s) => ({ live, hist: appendLiveSample(s.hist, live) }));
        },
        () => undefined,
      );
    poll();
    const timer = setInterval(poll, LIVE_EVERY_MS);
    return () => {
      stopped = true;
      clearInterval(timer);
    };
  }, [enabled]);
  return state;
}
