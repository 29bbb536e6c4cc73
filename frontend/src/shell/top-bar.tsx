import { translate } from '../i18n/translate';
import { ProgressBar } from '../report/progress-bar';
import { Icon } from '../ui/icon';
import type { RefreshProgress } from './root-data';

interface TopBarProps {
  title: string;
  mobile: boolean;
  canBack: boolean;
  canForward: boolean;
  updateVersion: string | null;
  onMenu: () => void;
  onBack: () => void;
  onForward: () => void;
  onRefresh: () => void;
  /** Set while the root data reloads. */
  refreshing: RefreshProgress | null;
  onSettings: () => void;
}

function BarButton({ icon, label, onClick, disabled, busy }: { icon: string; label: string; onClick: () => void; disabled?: boolean; busy?: boolean }) {
  return (
    <button type="button" aria-label={label} title={label} disabled={disabled} aria-busy={busy || undefined} onClick={onClick}>
      <Icon name={icon} size={18} />
    </button>
  );
}

export function TopBar(p: TopBarProps) {
  return (
    <header className="topbar row no-print">
      {p.mobile && (
        <div className="navb row">
          <BarButton icon="menu" label={translate('m.menu')} onClick={p.onMenu} />
        </div>
      )}
      <div className="navb row">
        <BarButton icon="back" label={translate('nav.back')} onClick={p.onBack} disabled={!p.canBack} />
        <BarButton icon="fwd" label={translate('nav.fwd')} onClick={p.onForward} disabled={!p.canForward} />
      </div>
      <div className="ttl grow">{p.title}</div>
      {p.updateVersion && (
        <button type="button" className="btn primary" onClick={p.onSettings}>
          {translate('upd.pill', { v: p.updateVersion })}
        </button>
      )}
      {p.refreshing && (
        <div style={{ width: 64 }} data-refresh-progress="">
          <ProgressBar value={p.refreshing.done / p.refreshing.total} label={translate('nav.refresh')} />
        </div>
      )}
      <div className="navb row">
        <BarButton icon="refresh" label={translate('nav.refresh')} onClick={p.onRefresh} disabled={!!p.refreshing} busy={!!p.refreshing} />
        <BarButton icon="gear" label={translate('nav.settings')} onClick={p.onSettings} />
      </div>
    </header>
  );
}
