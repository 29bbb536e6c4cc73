import { Suspense } from 'react';
import { LiveStoreContext } from '../live/live-context';
import type { LiveStore } from '../live/live-store';
import { LiveContent } from './live-content';
import type { NavGroups } from './nav-tree';
import type { PageRecord } from './page-history';
import { followsLive, pageContent, type ContentOps } from './page-view';
import type { ShellPageProps } from './use-page-props';

interface PageAreaProps {
  record: PageRecord;
  groups: NavGroups;
  store: LiveStore;
  props: ShellPageProps;
  ops: ContentOps;
}

/**
 * The page a history record shows, with the live samples where it shows them; its code may still
 * load. A page's parts may also follow the samples themselves, through the store's context.
 */
export function PageArea({ record, groups, store, props, ops }: PageAreaProps) {
  return (
    <LiveStoreContext value={store}>
      <Suspense fallback={null}>
        <LiveContent
          store={store}
          follow={followsLive(record, groups)}
          show={(live) => pageContent(record, groups, { ...props, ...live }, ops)}
        />
      </Suspense>
    </LiveStoreContext>
  );
}
