import { useState } from 'react';
import type { InstalledApp } from '../../bridge/records';
import { translate } from '../../i18n/translate';
import { formatBytes } from '../../ui/display/format-bytes';
import { PageHeader } from '../../ui/display/page-header';
import { Icon } from '../../ui/icon';
import { AppDetail } from './app-detail';
import { sortApps, type AppSort } from './app-order';
import { AppRow } from './app-row';
import { totalBytes } from './byte-total';
import { refreshApps } from './refresh-apps';
import type { Unread } from '../page-props';

interface AppsPageProps {
  apps: InstalledApp[] | null;
  setApps: (apps: InstalledApp[] | null) => void;
  unread?: Unread;
}

function Loading() {
  return (
    <div className="row gap8 mrow" data-apps="loading">
      <span className="scan-dot" />
      {translate('sto.loadingApps')}
    </div>
  );
}

function eyebrowText(apps: InstalledApp[] | null, unread: boolean): string {
  if (!apps) return translate('sto.loadingApps');
  if (unread) return translate('st.notChecked');
  return translate('sto.appsSub', { n: String(apps.length), size: formatBytes(totalBytes(apps)) });
}

export function AppsPage({ apps, setApps, unread }: AppsPageProps) {
  const [sort, setSort] = useState<AppSort>('size');
  const [selectedId, setSelectedId] = useState<string | null>(null);
  const selected = apps?.find((a) => a.id === selectedId) ?? null;
  const failed = apps !== null && !!unread?.apps;
  return (
    <div className="stack gap16">
      <PageHeader
        eyebrow={eyebrowText(apps, failed)}
        title={translate('nav.apps')}
        right={
          <button type="button" className="btn" onClick={() => void refreshApps(setApps)} data-refresh="">
            <Icon name="refresh" size={16} />
            {translate('ap.refresh')}
          </button>
        }
      />
      <div className="row gap8" style={{ flexWrap: 'wrap' }}>
        <div className="tabs-pill">
          <button type="button" className="on" aria-pressed="true">{translate('sto.all')}</button>
        </div>
        <span className="grow" />
        <label className="row gap8 cap">
          {translate('sto.sort')}
          <select value={sort} onChange={(e) => setSort(e.target.value as AppSort)} data-sort="">
            <option value="size">{translate('sto.sortSize')}</option>
            <option value="name">{translate('sto.sortName')}</option>
          </select>
        </label>
      </div>
      <div className="row gap16" style={{ alignItems: 'flex-start', flexWrap: 'wrap' }}>
        <section className="card mlist" style={{ flex: '1 1 340px', minWidth: 0 }} data-apps="">
          {apps === null && <Loading />}
          {failed && <div className="mrow muted" data-apps="unread">{translate('st.unreadHere')}</div>}
          {!failed && apps?.length === 0 && <div className="mrow muted" data-apps="none">{translate('sto.noApps')}</div>}
          {apps &&
            sortApps(apps, sort).map((app) => (
              <AppRow key={app.id} app={app} selected={app.id === selected?.id} select={setSelectedId} />
            ))}
        </section>
        <AppDetail app={selected} />
      </div>
    </div>
  );
}
