import { useEffect, useMemo, useState } from 'react';
import { translate } from '../i18n/translate';
import type { PageId } from '../pages/page-id';
import { saveReport } from '../report/report-store';
import type { Report } from '../report/report';
import { sidebarBadges } from './badges';
import { CableNotice } from './cable-notice';
import { isLinuxAgent, isMac, isMobile, watchesLive } from './device-flags';
import { navGroups } from './nav-tree';
import { PageArea } from './page-area';
import { pagePlace } from './page-view';
import { useRootData } from './root-data';
import { Sidebar } from './sidebar';
import { useDrawnMarks } from './start-marks';
import { TopBar } from './top-bar';
import { useCable } from './use-cable';
import { useLive } from './use-live';
import { usePageHistory } from './use-page-history';
import { usePageProps } from './use-page-props';
import { usePreloadPages } from './use-preload-pages';
import { useSettings } from './use-settings';
import { useUpdateVersion } from './use-update-version';

const watching = watchesLive();

const linux = isLinuxAgent();

const frameClass = (mac: boolean, mobile: boolean, menuOpen: boolean) =>
  `app shell ${mac ? 'mac' : 'win'}${linux ? ' linux' : ''}${mobile ? ' mobile' : ''}${menuOpen ? ' menu-open' : ''}`;

export function App() {
  const { settings, change } = useSettings();
  const history = usePageHistory();
  const root = useRootData();
  const { refresh } = root;
  useEffect(() => refresh(), [refresh]);
  useDrawnMarks(root.unread);
  usePreloadPages();
  const updateVersion = useUpdateVersion();
  const liveStore = useLive(watching);
  const cable = useCable(watching);
  const [menuOpen, setMenuOpen] = useState(false);

  const mac = isMac(root.data.device);
  const mobile = isMobile(root.data.device);
  const groups = useMemo(() => navGroups(mac, mobile), [mac, mobile]);
  const nav = (page: PageId) => {
    setMenuOpen(false);
    history.go({ page });
  };
  const props = usePageProps(root, { mac, mobile, go: history.go, nav });
  const view = pagePlace(history.record, groups, mac, mobile);
  const ops = {
    settings,
    change,
    finish: (report: Report) => {
      saveReport(report);
      props.open(report);
    },
  };

  return (
    <div className={frameClass(mac, mobile, menuOpen)}>
      {mobile && menuOpen && <div className="scrim no-print" onClick={() => setMenuOpen(false)} />}
      <Sidebar
        groups={groups}
        selected={view.selected}
        navigate={nav}
        badges={sidebarBadges(root.data.crashes, root.data.checks, root.data.device)}
        last={props.last}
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
          refreshing={root.progress}
          onSettings={() => nav('settings')}
        />
        <div className="content grow" key={`${settings.lang}-${history.index}`}>
          <PageArea record={history.record} groups={groups} store={liveStore} props={props} ops={ops} />
        </div>
      </main>
      <CableNotice cable={cable} nav={nav} />
    </div>
  );
}
