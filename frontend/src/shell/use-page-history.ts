import { useCallback, useEffect, useRef, useState } from 'react';
import { useStoredReports } from '../report/use-reports';
import { currentRecord, dropReports, goBack, goForward, goTo, startHistory, canGoBack, canGoForward, type PageRecord } from './page-history';

export function usePageHistory() {
  const [history, setHistory] = useState(startHistory);
  const go = useCallback((record: PageRecord) => setHistory((h) => goTo(h, record)), []);
  const back = useCallback(() => setHistory(goBack), []);
  const forward = useCallback(() => setHistory(goForward), []);
  // A deleted report is not shown again by going back to it.
  const stored = useStoredReports();
  const before = useRef(stored);
  useEffect(() => {
    const gone = new Set(before.current.map((r) => r.id));
    for (const r of stored) gone.delete(r.id);
    before.current = stored;
    if (gone.size > 0) setHistory((h) => dropReports(h, gone));
  }, [stored]);
  return {
    record: currentRecord(history),
    index: history.index,
    canBack: canGoBack(history),
    canForward: canGoForward(history),
    go,
    back,
    forward,
  };
}
