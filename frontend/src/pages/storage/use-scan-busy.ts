import { useEffect, useState } from 'react';
import { scanRunning } from './scan-run';

/** A page's scan-busy flag, on from the start when a scan is already under way and cleared when it ends. */
export function useScanBusy(): [boolean, (busy: boolean) => void] {
  const [busy, setBusy] = useState(() => scanRunning() !== null);
  useEffect(() => {
    const running = scanRunning();
    if (!running) return;
    let live = true;
    running.then(() => live && setBusy(false));
    return () => {
      live = false;
    };
  }, []);
  return [busy, setBusy];
}
