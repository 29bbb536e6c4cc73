import { translate } from '../i18n/translate';
import { Icon } from '../ui/icon';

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
  onSettings: () => void;
}

function BarButton({ icon, label, onClick, disabled }: { icon: string; label: string; onClick: () => void; disabled?: boolean }) {
  return (
    <button type="button" aria-label={label} title={label} disabled={disabled} onClick={onClick}>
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
      <div className="navb row">
        <BarButton icon="refresh" label={translate('nav.refresh')} onClick={p.onRefresh} />
        <BarButton icon="gear" label={translate('nav.settings')} onClick={p.onSettings} />
      </div>
    </header>
  );
}
