import { useSyncExternalStore } from 'react';
import type { LiveStats } from '../bridge/records';
import { appendLiveSample, type LiveSample } from './live-history';
import { shareEqual } from './share-equal';

export interface LiveState {
  live: LiveStats | null;
  hist: LiveSample[];
}

/** The latest live sample and its history, kept outside React so that a sample re-renders only what shows it. */
export interface LiveStore {
  get(): LiveState;
  subscribe(listener: () => void): () => void;
  push(live: LiveStats): void;
}

export function createLiveStore(): LiveStore {
  let state: LiveState = { live: null, hist: [] };
  const listeners = new Set<() => void>();
  return {
    get: () => state,
    subscribe(listener) {
      listeners.add(listener);
      return () => {
        listeners.delete(listener);
      };
    },
    push(answer) {
      // Parts equal to the last sample's (often the busiest processes) keep their objects, so
      // what shows only them is not drawn again.
      const live = shareEqual(state.live, answer);
      state = { live, hist: appendLiveSample(state.hist, live) };
      for (const listener of listeners) listener();
    },
  };
}

export function useLiveState(store: LiveStore): LiveState {
  return useSyncExternalStore(store.subscribe, store.get);
}
