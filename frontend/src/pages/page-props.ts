import type {
  CrashSummary,
  DeepInfo,
  DeviceInfo,
  HardwareDetails,
  InstalledApp,
  LiveStats,
  SecurityCheck,
  StartupItem,
  StorageScan,
  WinExtra,
} from '../bridge/records';
import type { LiveSample } from '../live/live-history';
import type { Report } from '../report/report';
import type { PageId } from './page-id';

/** What the shell loads about the computer at start-up and on refresh. */
export interface RootData {
  device: DeviceInfo | null;
  checks: SecurityCheck[] | null;
  deep: DeepInfo | null;
  details: HardwareDetails | null;
  win: WinExtra | null;
  crashes: CrashSummary | null;
  apps: InstalledApp[] | null;
  startup: StartupItem[] | null;
}

export type RootKey = keyof RootData;

/** Root data whose command has answered without data; the rest is either loaded or still on its way. */
export type Unread = Partial<Record<RootKey, boolean>>;

/** What the shell hands to every page. */
export interface PageProps extends RootData {
  unread: Unread;
  scan: StorageScan | null;
  live: LiveStats | null;
  hist: LiveSample[];
  last: Report | null;
  mac: boolean;
  mobile: boolean;
  stale: number;
  setScan: (scan: StorageScan | null) => void;
  setApps: (apps: InstalledApp[] | null) => void;
  nav: (page: PageId) => void;
  open: (report: Report) => void;
  start: (purpose: string, reqCode?: string | null) => void;
  check: () => void;
  /** Set on the security page when it heads a stacked page. */
  merged?: boolean;
}
