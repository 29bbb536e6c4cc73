import type { ReactNode } from 'react';
import { useLiveState, type LiveState, type LiveStore } from '../live/live-store';

interface LiveContentProps {
  store: LiveStore;
  follow: boolean;
  show: (live: LiveState) => ReactNode;
}

function Following({ store, show }: Omit<LiveContentProps, 'follow'>) {
  return show(useLiveState(store));
}

/** The one part of the window that follows the live samples, and only on a page that shows them. */
export function LiveContent({ store, follow, show }: LiveContentProps) {
  return follow ? <Following store={store} show={show} /> : show(store.get());
}
