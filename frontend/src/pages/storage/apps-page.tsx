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

interface AppsPageProps {
  apps: InstalledApp[] | null;
  setApps: (apps: InstalledApp[] | null) => void;
}

function Loading() {
  return (
    <div className="row gap8 mrow" data-apps="loading">
      <span className="scan-dot" />
      {translate('sto.loadingApps')}
    </div>
  );
}

export function AppsPage({ apps, setApps }: AppsPageProps) {
  const [sort, setSort] = useState<AppSort>('size');
  const [selectedId, setSelectedId] = useState<string | null>(null);
  const selected = apps?.find((a) => a.id === selectedId) ?? null;
  const eyebrow = apps
    ? translate('sto.appsSub', { n: String(apps.length), size: formatBytes(totalBytes(apps)) })
    : translate('sto.loadingApps');
  return (
    <div className="stack gap16">
      <PageHeader
        eyebrow={eyebrow}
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
          {apps?.length === 0 && <div className="mrow muted" data-apps="none">{translate('sto.noApps')}</div>}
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
