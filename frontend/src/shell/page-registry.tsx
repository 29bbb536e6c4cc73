import type { ReactNode } from 'react';
import { EmptyPage } from '../pages/empty-page';
import { MonitorPage } from '../pages/monitor/monitor-page';
import { OverviewPage } from '../pages/overview/overview-page';
import { SettingsPage } from '../pages/settings/settings-page';
import { pageTitleKey } from './nav-tree';
import type { PageProps } from './page-props';
import type { AppSettings } from './settings';

export interface SettingsOps {
  settings: AppSettings;
  change: (next: AppSettings) => void;
}

type PageRender = (props: PageProps) => ReactNode;

const empty = (id: string): PageRender =>
  function Page(props) {
    return <EmptyPage titleKey={pageTitleKey(id, props.mac, props.mobile)} />;
  };

// Every page the shell can show; pages still to be built show their header alone.
const PAGES: Record<string, PageRender> = Object.fromEntries(
  [
    'overview', 'battery', 'monitor', 'history', 'specs', 'graphics', 'upgrade', 'thermal', 'crashes',
    'security', 'lock', 'storage', 'large', 'apps', 'startup', 'usb', 'iosdev', 'vrdev', 'stock',
    'remote', 'assistant', 'tests', 'deep', 'reports',
  ].map((id) => [id, empty(id)]),
);
PAGES.overview = (props) => (props.mobile ? empty('overview')(props) : <OverviewPage {...props} />);
PAGES.monitor = (props) => <MonitorPage {...props} />;

export function renderPage(id: string, props: PageProps, ops: SettingsOps): ReactNode {
  const page = PAGES[id];
  if (!page) return <SettingsPage settings={ops.settings} change={ops.change} />;
  return page(props);
}
