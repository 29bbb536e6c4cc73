import type { ReactNode } from 'react';
import { CheckIntro } from '../pages/check/check-intro';
import { CrashesPage } from '../pages/crashes/crashes-page';
import { EmptyPage } from '../pages/empty-page';
import { MonitorPage } from '../pages/monitor/monitor-page';
import { OverviewPage } from '../pages/overview/overview-page';
import { PAGE_IDS, type PageId } from '../pages/page-id';
import type { PageProps } from '../pages/page-props';
import type { AppSettings } from '../pages/settings/settings';
import { LockPage } from '../pages/security/lock-page';
import { SecurityPage } from '../pages/security/security-page';
import { SettingsPage } from '../pages/settings/settings-page';
import { TestsPage } from '../pages/tests/tests-page';
import { pageTitleKey } from './nav-tree';

export interface SettingsOps {
  settings: AppSettings;
  change: (next: AppSettings) => void;
}

type PageRender = (props: PageProps, ops: SettingsOps) => ReactNode;

const empty =
  (id: PageId): PageRender =>
  (props) => <EmptyPage titleKey={pageTitleKey(id, props.mac, props.mobile)} />;

// Every page the shell can show; pages still to be built show their header alone.
const PAGES: Record<PageId, PageRender> = {
  ...(Object.fromEntries(PAGE_IDS.map((id) => [id, empty(id)])) as Record<PageId, PageRender>),
  overview: (props, ops) => (props.mobile ? empty('overview')(props, ops) : <OverviewPage {...props} />),
  monitor: (props) => <MonitorPage {...props} />,
  deep: (props) => <CheckIntro {...props} />,
  tests: (props) => <TestsPage {...props} />,
  security: (props) => <SecurityPage {...props} />,
  lock: (props) => <LockPage {...props} />,
  crashes: (props) => <CrashesPage {...props} />,
  settings: (_props, ops) => <SettingsPage settings={ops.settings} change={ops.change} />,
};

/** The pages that show the live samples; the others are not drawn again for each sample. */
export const LIVE_PAGES: ReadonlySet<PageId> = new Set<PageId>(['overview', 'monitor']);

export function renderPage(id: PageId, props: PageProps, ops: SettingsOps): ReactNode {
  return PAGES[id](props, ops);
}
