import type { ReactNode } from 'react';
import type { PageId } from '../pages/page-id';
import type { PageProps } from '../pages/page-props';
import type { Report } from '../report/report';
import { UnreadCard } from '../ui/display/unread-card';
import { ItemTabs } from './item-tabs';
import { FOLD_LABELS, pageTitleKey, tabOwner, type NavGroups, type NavItem } from './nav-tree';
import type { PageRecord } from './page-history';
import { lazyPart, preloadWhenIdle } from './lazy-part';
import { LAZY_PAGES, LIVE_PAGES, renderPage, type SettingsOps } from './page-registry';
import { recheckOf } from './recheck';
import { TabStack } from './tab-stack';

const GuidedCheck = lazyPart(() => import('../pages/check/guided-check').then((m) => m.GuidedCheck));
const ResultPage = lazyPart(() => import('../pages/result/result-page').then((m) => m.ResultPage));

/** The parts loaded after the first page, in the order the idle window loads them. */
export const LATER_PARTS = [...LAZY_PAGES, GuidedCheck, ResultPage];

/** Loads the code of every page but the first, one after another, when the window is idle. */
export function preloadPages() {
  preloadWhenIdle(LATER_PARTS);
}

export interface PagePlace {
  titleKey: string;
  selected: string;
}

/** The title and the selected sidebar item for one history record. */
export function pagePlace(record: PageRecord, groups: NavGroups, mac: boolean, mobile: boolean): PagePlace {
  if (record.page === 'test') return { titleKey: `purpose.${record.purpose}`, selected: 'deep' };
  if (record.page === 'result') return { titleKey: 'nav.result', selected: 'reports' };
  const page = record.page;
  const owner = tabOwner(page, groups);
  return { titleKey: owner ? owner.label : pageTitleKey(page, mac, mobile), selected: owner?.id ?? page };
}

export interface ContentOps extends SettingsOps {
  /** Stores a finished check's report, makes it the last one and shows it. */
  finish: (report: Report) => void;
}

/** Whether what the record shows changes with each live sample. */
export function followsLive(record: PageRecord, groups: NavGroups): boolean {
  if (record.page === 'test' || record.page === 'result') return false;
  const owner = tabOwner(record.page, groups);
  const shown = stacksTabs(owner) ? owner.tabs : [record.page];
  return shown.some((id) => LIVE_PAGES.has(id));
}

/** An item whose tabs are drawn together, one below the other; the overview's item shows one at a time. */
function stacksTabs(owner: NavItem | null): owner is NavItem {
  return !!owner && owner.tabs.length > 1 && owner.id !== 'overview';
}

/** What the content area shows for one history record. */
export function pageContent(record: PageRecord, groups: NavGroups, props: PageProps, ops: ContentOps): ReactNode {
  if (record.page === 'test') {
    if (!props.device) return props.unread?.device ? <UnreadCard /> : null;
    return (
      <GuidedCheck.Part
        device={props.device}
        deep={props.deep}
        purpose={record.purpose}
        reqCode={record.reqCode}
        onFinish={ops.finish}
        onCancel={() => props.nav('deep')}
      />
    );
  }
  if (record.page === 'result') {
    const again = recheckOf(record.report);
    return (
      <ResultPage.Part
        key={record.report.id}
        report={record.report}
        home={() => props.nav('overview')}
        recheck={() => ('page' in again ? props.nav(again.page) : props.start(again.purpose))}
        ask={() => props.nav('assistant')}
      />
    );
  }
  const page = record.page;
  const owner = tabOwner(page, groups);
  if (!owner || owner.tabs.length < 2) return renderPage(page, props, ops);
  if (!stacksTabs(owner)) return oneTabAtATime(owner, page, props, ops);
  const parts = owner.tabs.map((tab, i) => ({
    id: tab,
    element: renderPage(tab, i === 0 && tab === 'security' ? { ...props, merged: true } : props, ops),
    fold: FOLD_LABELS[tab] ?? null,
  }));
  return <TabStack parts={parts} focus={page} />;
}

function oneTabAtATime(owner: NavItem, page: PageId, props: PageProps, ops: SettingsOps): ReactNode {
  const tabs = owner.tabs.map((id) => ({ id, label: pageTitleKey(id, props.mac, props.mobile) }));
  return (
    <>
      <ItemTabs tabs={tabs} current={page} navigate={props.nav} />
      {renderPage(page, props, ops)}
    </>
  );
}
