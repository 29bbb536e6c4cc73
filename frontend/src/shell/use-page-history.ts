import { useCallback, useState } from 'react';
import { currentRecord, goBack, goForward, goTo, startHistory, canGoBack, canGoForward, type PageRecord } from './page-history';

export function usePageHistory() {
  const [history, setHistory] = useState(startHistory);
  const go = useCallback((record: PageRecord) => setHistory((h) => goTo(h, record)), []);
  const back = useCallback(() => setHistory(goBack), []);
  const forward = useCallback(() => setHistory(goForward), []);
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
