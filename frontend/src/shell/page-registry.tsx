import type { ReactNode } from 'react';
import { isWindowsDevice } from '../bridge/device-system';
import { EmptyPage } from '../pages/empty-page';
import { OverviewPage } from '../pages/overview/overview-page';
import { PAGE_IDS, type PageId } from '../pages/page-id';
import type { PageProps } from '../pages/page-props';
import type { AppSettings } from '../pages/settings/settings';
import { lazyPart, type LazyPart } from './lazy-part';
import { pageTitleKey } from './nav-tree';

// Each page's code is loaded when first shown, or ahead of that in idle time.
const lazy = {
  AssistantPage: lazyPart(() => import('../pages/assistant/assistant-page').then((m) => m.AssistantPage)),
  BatteryPage: lazyPart(() => import('../pages/battery/battery-page').then((m) => m.BatteryPage)),
  CheckIntro: lazyPart(() => import('../pages/check/check-intro').then((m) => m.CheckIntro)),
  CrashesPage: lazyPart(() => import('../pages/crashes/crashes-page').then((m) => m.CrashesPage)),
  HistoryPage: lazyPart(() => import('../pages/history/history-page').then((m) => m.HistoryPage)),
  MonitorPage: lazyPart(() => import('../pages/monitor/monitor-page').then((m) => m.MonitorPage)),
  PhonePage: lazyPart(() => import('../pages/phones/phone-page').then((m) => m.PhonePage)),
  RemotePage: lazyPart(() => import('../pages/remote/remote-page').then((m) => m.RemotePage)),
  ReportsPage: lazyPart(() => import('../pages/reports/reports-page').then((m) => m.ReportsPage)),
  LockPage: lazyPart(() => import('../pages/security/lock-page').then((m) => m.LockPage)),
  SecurityPage: lazyPart(() => import('../pages/security/security-page').then((m) => m.SecurityPage)),
  SettingsPage: lazyPart(() => import('../pages/settings/settings-page').then((m) => m.SettingsPage)),
  GraphicsPage: lazyPart(() => import('../pages/specs/graphics-page').then((m) => m.GraphicsPage)),
  SpecsPage: lazyPart(() => import('../pages/specs/specs-page').then((m) => m.SpecsPage)),
  UpgradePage: lazyPart(() => import('../pages/specs/upgrade-page').then((m) => m.UpgradePage)),
  StockPage: lazyPart(() => import('../pages/stock/stock-page').then((m) => m.StockPage)),
  AppsPage: lazyPart(() => import('../pages/storage/apps-page').then((m) => m.AppsPage)),
  LargeFilesPage: lazyPart(() => import('../pages/storage/large-files-page').then((m) => m.LargeFilesPage)),
  StartupPage: lazyPart(() => import('../pages/storage/startup-page').then((m) => m.StartupPage)),
  StoragePage: lazyPart(() => import('../pages/storage/storage-page').then((m) => m.StoragePage)),
  TestsPage: lazyPart(() => import('../pages/tests/tests-page').then((m) => m.TestsPage)),
  ThermalPage: lazyPart(() => import('../pages/thermal/thermal-page').then((m) => m.ThermalPage)),
  UsbPage: lazyPart(() => import('../pages/usb/usb-page').then((m) => m.UsbPage)),
};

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
  battery: (props, ops) => (props.mobile ? empty('battery')(props, ops) : <lazy.BatteryPage.Part {...props} />),
  monitor: (props) => <lazy.MonitorPage.Part {...props} />,
  history: (props) => <lazy.HistoryPage.Part device={props.device} />,
  deep: (props) => <lazy.CheckIntro.Part {...props} />,
  specs: (props) => <lazy.SpecsPage.Part {...props} />,
  assistant: (props) => <lazy.AssistantPage.Part {...props} />,
  graphics: (props) => <lazy.GraphicsPage.Part {...props} />,
  upgrade: (props) => <lazy.UpgradePage.Part {...props} />,
  tests: (props) => <lazy.TestsPage.Part {...props} />,
  security: (props) => <lazy.SecurityPage.Part {...props} />,
  lock: (props) => <lazy.LockPage.Part {...props} />,
  crashes: (props) => <lazy.CrashesPage.Part {...props} />,
  thermal: (props) => <lazy.ThermalPage.Part {...props} />,
  storage: (props) => <lazy.StoragePage.Part {...props} />,
  large: (props) => <lazy.LargeFilesPage.Part {...props} />,
  apps: (props) => <lazy.AppsPage.Part {...props} />,
  startup: (props) => <lazy.StartupPage.Part {...props} />,
  usb: () => <lazy.UsbPage.Part />,
  iosdev: (props) => <lazy.PhonePage.Part open={props.open} nav={props.nav} vr={false} windows={isWindowsDevice(props.device)} />,
  vrdev: (props) => <lazy.PhonePage.Part open={props.open} nav={props.nav} vr windows={isWindowsDevice(props.device)} />,
  stock: (props) => <lazy.StockPage.Part device={props.device} checks={props.checks} />,
  remote: (props) => <lazy.RemotePage.Part start={props.start} device={props.device} />,
  reports: (props) => <lazy.ReportsPage.Part open={props.open} />,
  settings: (_props, ops) => <lazy.SettingsPage.Part settings={ops.settings} change={ops.change} />,
};

/**
 * The pages drawn again for each live sample; the others are not. The overview's live cards
 * follow the samples themselves, so the page around them is not drawn again.
 */
export const LIVE_PAGES: ReadonlySet<PageId> = new Set<PageId>(['monitor']);

/** The pages whose code is loaded apart from the start's. */
export const LAZY_PAGES: readonly LazyPart<never>[] = Object.values(lazy);

export function renderPage(id: PageId, props: PageProps, ops: SettingsOps): ReactNode {
  return PAGES[id](props, ops);
}
