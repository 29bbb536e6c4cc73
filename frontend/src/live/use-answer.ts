import { useCallback, useRef, useState } from 'react';
import { shareEqual } from './share-equal';

/**
 * State that polled answers set: an answer equal to the one held sets nothing, so it costs no
 * render at all; a changed one keeps the held answer's equal parts (`shareEqual`).
 */
export function useAnswer<T>(initial: T): [T, (answer: T) => void] {
  const [value, setValue] = useState(initial);
  const held = useRef(initial);
  const take = useCallback((answer: T) => {
    const next = shareEqual(held.current, answer);
    if (Object.is(next, held.current)) return;
    held.current = next;
    setValue(next);
  }, []);
  return [value, take];
}
