import { createContext, use, useSyncExternalStore } from 'react';
import { createLiveStore, type LiveState, type LiveStore } from './live-store';

/** The shell's live samples, for the parts of a page that show them; without a provider, a store that never fills. */
export const LiveStoreContext = createContext<LiveStore>(createLiveStore());

/**
 * One value picked from the live samples; only a sample that changes it draws the caller again.
 * The pick must give the same value for the same state (a number, a text, or a part of the state).
 */
export function useLiveValue<T>(pick: (state: LiveState) => T): T {
  const store = use(LiveStoreContext);
  return useSyncExternalStore(store.subscribe, () => pick(store.get()));
}
