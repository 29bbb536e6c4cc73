import { openSystem } from '../../bridge/commands';
import type { InstalledApp } from '../../bridge/records';
import { translate } from '../../i18n/translate';
import { formatBytes } from '../../ui/display/format-bytes';
import { IconSquare } from '../../ui/display/icon-square';
import { InfoRow } from '../../ui/display/info-row';
import { Icon } from '../../ui/icon';
import { appColour } from './app-order';

const PANEL = { position: 'sticky', top: 0, minHeight: 260, flex: '1 1 320px', alignSelf: 'flex-start' } as const;

function Pick() {
  return (
    <div className="stack gap8" style={{ alignItems: 'center', justifyContent: 'center', textAlign: 'center', minHeight: 226 }}>
      <span className="ico-sq" style={{ width: 44, height: 44, borderRadius: 12, display: 'grid', placeItems: 'center', background: 'var(--accent-soft)', color: 'var(--accent)' }}>
        <Icon name="apps" size={22} />
      </span>
      <b style={{ fontSize: 18 }}>{translate('ap.pick')}</b>
      <span className="cap">{translate('ap.pickSubWin')}</span>
    </div>
  );
}

function Detail({ app }: { app: InstalledApp }) {
  const caption = [app.version ? `v${app.version}` : null, app.publisher].filter(Boolean).join(' · ');
  return (
    <div className="stack gap12">
      <div className="row gap12">
        <IconSquare name="apps" colour={appColour(app)} size={48} iconSize={24} radius={12} />
        <div className="stack" style={{ minWidth: 0 }}>
          <b style={{ fontSize: 18 }}>{app.name}</b>
          {caption && <span className="cap">{caption}</span>}
        </div>
      </div>
      <div>
        <InfoRow label={translate('sto.sortSize')} value={formatBytes(app.bytes)} />
        {app.installed && <InfoRow label={translate('sto.installed')} value={app.installed} />}
      </div>
      {app.system ? (
        <span className="cap">{translate('ap.systemNo')}</span>
      ) : (
        <>
          <span className="cap">{translate('ap.howWin')}</span>
          <button type="button" className="btn block" onClick={() => void openSystem('apps').catch(() => false)} data-open="apps">
            {translate('sto.openAppsWin')}
          </button>
        </>
      )}
    </div>
  );
}

export function AppDetail({ app }: { app: InstalledApp | null }) {
  return (
    <section className="card" style={PANEL} data-detail={app?.id ?? ''}>
      {app ? <Detail app={app} /> : <Pick />}
    </section>
  );
}
