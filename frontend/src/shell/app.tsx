import { useEffect, useMemo, useState, type ReactNode } from 'react';
import type { StorageScan } from '../bridge/records';
import { translate } from '../i18n/translate';
import { useLiveState, type LiveState, type LiveStore } from '../live/live-store';
import type { PageId } from '../pages/page-id';
import type { PageProps } from '../pages/page-props';
import { checkUpdate } from '../pages/settings/update-check';
import { saveReport } from '../report/report-store';
import type { Report } from '../report/report';
import { useLastReport } from '../report/use-reports';
import { sidebarBadges, staleAppCount } from './badges';
import { isMac, isMobile, isPhoneAgent } from './device-flags';
import { DeviceNotice } from './device-notice';
import { navGroups } from './nav-tree';
import { followsLive, pageContent, pagePlace } from './page-view';
import { useRootData } from './root-data';
import { Sidebar } from './sidebar';
import { TopBar } from './top-bar';
import { useCable } from './use-cable';
import { useLive } from './use-live';
import { usePageHistory } from './use-page-history';
import { useSettings } from './use-settings';

const watching = !isPhoneAgent();

interface LiveContentProps {
  store: LiveStore;
  follow: boolean;
  show: (live: LiveState) => ReactNode;
}

function Following({ store, show }: Omit<LiveContentProps, 'follow'>) {
  return show(useLiveState(store));
}

// The one part of the window that follows the live samples, and only on a page that shows them.
function LiveContent({ store, follow, show }: LiveContentProps) {
  return follow ? <Following store={store} show={show} /> : show(store.get());
}

export function App() {
  const { settings, change } = useSettings();
  const history = usePageHistory();
  const { data, unread, refresh, progress, setApps } = useRootData();
  const [scan, setScan] = useState<StorageScan | null>(null);
  const last = useLastReport();
  const [updateVersion, setUpdateVersion] = useState<string | null>(null);
  const [menuOpen, setMenuOpen] = useState(false);
  const [startedAt] = useState(() => Date.now() / 1000);
  useEffect(() => {
    refresh();
    checkUpdate().then((offer) => setUpdateVersion(offer?.version ?? null), () => undefined);
  }, [refresh]);
  const liveStore = useLive(watching);
  const cable = useCable(watching);

  const mac = isMac(data.device);
  const mobile = isMobile(data.device);
  const groups = useMemo(() => navGroups(mac, mobile), [mac, mobile]);
  const nav = (page: PageId) => {
    setMenuOpen(false);
    history.go({ page });
  };
  const props: Omit<PageProps, keyof LiveState> = {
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
    open: (report) => history.go({ page: 'result', report }),
    start: (purpose, reqCode) => history.go({ page: 'test', purpose, reqCode: reqCode ?? null }),
    check: () => nav('deep'),
  };
  const view = pagePlace(history.record, groups, mac, mobile);
  const ops = {
    settings,
    change,
    finish: (report: Report) => {
      saveReport(report);
      props.open(report);
    },
  };
  const frame = `app shell ${mac ? 'mac' : 'win'}${mobile ? ' mobile' : ''}${menuOpen ? ' menu-open' : ''}`;

  return (
    <div className={frame}>
      {mobile && menuOpen && <div className="scrim no-print" onClick={() => setMenuOpen(false)} />}
      <Sidebar
        groups={groups}
        selected={view.selected}
        navigate={nav}
        badges={sidebarBadges(data.crashes, data.checks, data.device)}
        last={last}
        openReport={props.open}
      />
      <main className="stack grow" style={{ minWidth: 0 }}>
        <TopBar
          title={translate(view.titleKey)}
          mobile={mobile}
          canBack={history.canBack}
          canForward={history.canForward}
          updateVersion={updateVersion}
          onMenu={() => setMenuOpen(true)}
          onBack={history.back}
          onForward={history.forward}
          onRefresh={refresh}
          refreshing={progress}
          onSettings={() => nav('settings')}
        />
        <div className="content grow" key={`${settings.lang}-${history.index}`}>
          <LiveContent
            store={liveStore}
            follow={followsLive(history.record, groups)}
            show={(live) => pageContent(history.record, groups, { ...props, ...live }, ops)}
          />
        </div>
      </main>
      {cable.notice && (
        <DeviceNotice
          device={cable.notice}
          onClose={cable.clear}
          onView={(page) => {
            cable.clear();
            nav(page);
          }}
        />
      )}
    </div>
  );
}
