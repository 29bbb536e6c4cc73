import { useRef, useState } from 'react';
import type { Report } from '../../report/report';
import { ShareError, shareReport, type ShareErrorKey } from '../../share/share-report';
import { shareActive } from '../../share/share-active';

/** The report's valid link, or a new upload of it; the busy flag and the error key of the last try. */
export function useShareLink(report: Report, onChange: (report: Report) => void) {
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<ShareErrorKey | null>(null);
  const running = useRef<Promise<string | null> | null>(null);

  const create = async (): Promise<string | null> => {
    setBusy(true);
    setError(null);
    try {
      const shared = await shareReport(report);
      onChange(shared);
      return shared.share?.url ?? null;
    } catch (e) {
      setError(e instanceof ShareError ? e.key : 'share.errServer');
      return null;
    } finally {
      setBusy(false);
      running.current = null;
    }
  };

  const link = (): Promise<string | null> => {
    if (shareActive(report) && report.share) return Promise.resolve(report.share.url);
    return (running.current ??= create());
  };

  return { busy, error, link };
}
