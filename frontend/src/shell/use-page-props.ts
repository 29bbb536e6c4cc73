import { useState } from 'react';
import type { StorageScan } from '../bridge/records';
import type { LiveState } from '../live/live-store';
import type { PageId } from '../pages/page-id';
import type { PageProps, RootData, Unread } from '../pages/page-props';
import { useLastReport } from '../report/use-reports';
import { staleAppCount } from './badges';
import type { PageRecord } from './page-history';

/** What every page gets from the shell but the live samples. */
export type ShellPageProps = Omit<PageProps, keyof LiveState>;

interface Root {
  data: RootData;
  unread: Unread;
  setApps: PageProps['setApps'];
}

interface Place {
  mac: boolean;
  mobile: boolean;
  go: (record: PageRecord) => void;
  nav: (page: PageId) => void;
}

export function usePageProps({ data, unread, setApps }: Root, { mac, mobile, go, nav }: Place): ShellPageProps {
  const [scan, setScan] = useState<StorageScan | null>(null);
  const last = useLastReport();
  const [startedAt] = useState(() => Date.now() / 1000);
  return {
    ...data,
    unread,
    scan,
    last,
    mac,
    mobile,
    stale: staleAppCount(data.apps, mac, startedAt),
    setScan,
    setApps,
    nav,
    open: (report) => go({ page: 'result', report }),
    start: (purpose, reqCode) => go({ page: 'test', purpose, reqCode: reqCode ?? null }),
    check: () => nav('deep'),
  };
}
