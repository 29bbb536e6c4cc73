import type { ReactNode } from 'react';
import { AssistantPage } from '../pages/assistant/assistant-page';
import { BatteryPage } from '../pages/battery/battery-page';
import { CheckIntro } from '../pages/check/check-intro';
import { CrashesPage } from '../pages/crashes/crashes-page';
import { EmptyPage } from '../pages/empty-page';
import { HistoryPage } from '../pages/history/history-page';
import { MonitorPage } from '../pages/monitor/monitor-page';
import { OverviewPage } from '../pages/overview/overview-page';
import { PhonePage } from '../pages/phones/phone-page';
import { PAGE_IDS, type PageId } from '../pages/page-id';
import type { PageProps } from '../pages/page-props';
import type { AppSettings } from '../pages/settings/settings';
import { RemotePage } from '../pages/remote/remote-page';
import { ReportsPage } from '../pages/reports/reports-page';
import { LockPage } from '../pages/security/lock-page';
import { SecurityPage } from '../pages/security/security-page';
import { SettingsPage } from '../pages/settings/settings-page';
import { GraphicsPage } from '../pages/specs/graphics-page';
import { SpecsPage } from '../pages/specs/specs-page';
import { UpgradePage } from '../pages/specs/upgrade-page';
import { StockPage } from '../pages/stock/stock-page';
import { AppsPage } from '../pages/storage/apps-page';
import { LargeFilesPage } from '../pages/storage/large-files-page';
import { StartupPage } from '../pages/storage/startup-page';
import { StoragePage } from '../pages/storage/storage-page';
import { TestsPage } from '../pages/tests/tests-page';
import { ThermalPage } from '../pages/thermal/thermal-page';
import { UsbPage } from '../pages/usb/usb-page';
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
  battery: (props, ops) => (props.mobile ? empty('battery')(props, ops) : <BatteryPage {...props} />),
  monitor: (props) => <MonitorPage {...props} />,
  history: (props) => <HistoryPage device={props.device} />,
  deep: (props) => <CheckIntro {...props} />,
  specs: (props) => <SpecsPage {...props} />,
  assistant: (props) => <AssistantPage {...props} />,
  graphics: (props) => <GraphicsPage {...props} />,
  upgrade: (props) => <UpgradePage {...props} />,
  tests: (props) => <TestsPage {...props} />,
  security: (props) => <SecurityPage {...props} />,
  lock: (props) => <LockPage {...props} />,
  crashes: (props) => <CrashesPage {...props} />,
  thermal: (props) => <ThermalPage {...props} />,
  storage: (props) => <StoragePage {...props} />,
  large: (props) => <LargeFilesPage {...props} />,
  apps: (props) => <AppsPage {...props} />,
  startup: (props) => <StartupPage {...props} />,
  usb: () => <UsbPage />,
  iosdev: (props) => <PhonePage open={props.open} nav={props.nav} vr={false} />,
  vrdev: (props) => <PhonePage open={props.open} nav={props.nav} vr />,
  stock: (props) => <StockPage device={props.device} checks={props.checks} />,
  remote: (props) => <RemotePage start={props.start} device={props.device} />,
  reports: (props) => <ReportsPage open={props.open} />,
  settings: (_props, ops) => <SettingsPage settings={ops.settings} change={ops.change} />,
};

/** The pages that show the live samples; the others are not drawn again for each sample. */
export const LIVE_PAGES: ReadonlySet<PageId> = new Set<PageId>(['overview', 'monitor']);

export function renderPage(id: PageId, props: PageProps, ops: SettingsOps): ReactNode {
  return PAGES[id](props, ops);
}
