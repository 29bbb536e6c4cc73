import { useEffect, useState } from 'react';

/** Starts at 0 and takes the value on the next animation frame, so its transition runs. */
export function useGrowIn(value: number): number {
  const [shown, setShown] = useState(0);
  useEffect(() => {
    const frame = requestAnimationFrame(() => setShown(value));
    return () => cancelAnimationFrame(frame);
  }, [value]);
  return shown;
}
