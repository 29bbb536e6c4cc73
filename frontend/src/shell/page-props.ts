import type { LiveStats, StorageScan, InstalledApp } from '../bridge/records';
import type { Report } from '../report/report';
import type { LiveSample } from './live-history';
import type { RootData } from './root-data';

/** What the shell hands to every page. */
export interface PageProps extends RootData {
  scan: StorageScan | null;
  live: LiveStats | null;
  hist: LiveSample[];
  last: Report | null;
  mac: boolean;
  mobile: boolean;
  stale: number;
  setScan: (scan: StorageScan | null) => void;
  setApps: (apps: InstalledApp[] | null) => void;
  nav: (page: string) => void;
  open: (report: Report) => void;
  start: (purpose: string, reqCode?: string | null) => void;
  check: () => void;
  /** Set on the security page when it heads a stacked page. */
  merged?: boolean;
}
