import { useEffect } from 'react';
import { preloadPages } from './page-view';

// The other pages' code loads once the first page has had its start to itself.
const PRELOAD_AFTER_MS = 1000;

export function usePreloadPages(): void {
  useEffect(() => {
    const timer = setTimeout(preloadPages, PRELOAD_AFTER_MS);
    return () => clearTimeout(timer);
  }, []);
}
