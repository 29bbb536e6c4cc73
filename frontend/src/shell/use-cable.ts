import { useCallback, useEffect, useRef, useState } from 'react';
import { cablePeek } from '../bridge/commands';
import type { CableDevice } from '../bridge/records';
import { usePoll } from '../live/use-poll';
import { cableStep } from './cable-diff';

const PEEK_EVERY_MS = 4000;
const NOTICE_MS = 15_000;

/** Watches the cable and raises a notice for each newly plugged device. */
export function useCable(enabled: boolean): { notice: CableDevice | null; clear: () => void } {
  const [notice, setNotice] = useState<CableDevice | null>(null);
  const seen = useRef<string[] | null>(null);
  usePoll(enabled, PEEK_EVERY_MS, cablePeek, (answer) => {
    if (!Array.isArray(answer)) return;
    const step = cableStep(seen.current, answer);
    seen.current = step.seen;
    if (step.notice) setNotice(step.notice);
  });
  useEffect(() => {
    if (!notice) return;
    const timer = setTimeout(() => setNotice(null), NOTICE_MS);
    return () => clearTimeout(timer);
  }, [notice]);
  const clear = useCallback(() => setNotice(null), []);
  return { notice, clear };
}
