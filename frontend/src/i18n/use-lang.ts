import { useSyncExternalStore } from 'react';
import { currentLang, onLangChange, type Lang } from './lang';

/** Re-renders the caller whenever the language changes. */
export function useLang(): Lang {
  return useSyncExternalStore(onLangChange, currentLang, currentLang);
}
