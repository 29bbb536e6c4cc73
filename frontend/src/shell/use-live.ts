import { useState } from 'react';
import { liveStats } from '../bridge/commands';
import { createLiveStore, type LiveStore } from '../live/live-store';
import { usePoll } from '../live/use-poll';

const LIVE_EVERY_MS = 2000;

/** Polls the live statistics into a store of their own; the shell itself never re-renders for a sample. */
export function useLive(enabled: boolean): LiveStore {
  const [store] = useState(createLiveStore);
  usePoll(enabled, LIVE_EVERY_MS, liveStats, (live) => {
    if (live) store.push(live);
  });
  return store;
}
