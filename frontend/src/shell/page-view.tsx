import type { ReactNode } from 'react';
import { EmptyPage } from '../pages/empty-page';
import { ItemTabs } from './item-tabs';
import { FOLD_LABELS, pageTitleKey, tabOwner, type NavGroups, type NavItem } from './nav-tree';
import type { PageRecord } from './page-history';
import type { PageProps } from './page-props';
import { renderPage, type SettingsOps } from './page-registry';
import { TabStack } from './tab-stack';

export interface PageView {
  titleKey: string;
  selected: string;
  content: ReactNode;
}

/** The title, the selected sidebar item and the content for one history record. */
export function pageView(record: PageRecord, groups: NavGroups, props: PageProps, ops: SettingsOps): PageView {
  if (record.page === 'test' && 'purpose' in record) {
    const titleKey = `purpose.${record.purpose}`;
    return { titleKey, selected: 'deep', content: props.device ? <EmptyPage titleKey={titleKey} /> : null };
  }
  if (record.page === 'result' && 'report' in record) {
    return { titleKey: 'nav.result', selected: 'reports', content: <EmptyPage titleKey="nav.result" /> };
  }
  const page = record.page;
  const owner = tabOwner(page, groups);
  const titleKey = owner ? owner.label : pageTitleKey(page, props.mac, props.mobile);
  const selected = owner?.id ?? page;
  if (!owner || owner.tabs.length < 2) {
    return { titleKey, selected, content: renderPage(page, props, ops) };
  }
  if (owner.id === 'overview') return { titleKey, selected, content: oneTabAtATime(owner, page, props, ops) };
  const parts = owner.tabs.map((tab, i) => ({
    id: tab,
    element: renderPage(tab, i === 0 && tab === 'security' ? { ...props, merged: true } : props, ops),
    fold: FOLD_LABELS[tab] ?? null,
  }));
  return { titleKey, selected, content: <TabStack parts={parts} focus={page} /> };
}

function oneTabAtATime(owner: NavItem, page: string, props: PageProps, ops: SettingsOps): ReactNode {
  const tabs = owner.tabs.map((id) => ({ id, label: pageTitleKey(id, props.mac, props.mobile) }));
  return (
    <>
      <ItemTabs tabs={tabs} current={page} navigate={props.nav} />
      {renderPage(page, props, ops)}
    </>
  );
}
