import { useRef } from 'react';
import type { ManualResult } from './test-ids';

/** A test answers once: a second press before the test is gone answers nothing. */
export function useAnswerOnce(onDone: (result: ManualResult) => void): (result: ManualResult) => void {
  const answered = useRef(false);
  return (result) => {
    if (answered.current) return;
    answered.current = true;
    onDone(result);
  };
}
