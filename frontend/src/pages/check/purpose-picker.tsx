import { translate } from '../../i18n/translate';
import { Icon } from '../../ui/icon';

const OPTIONS = [
  { purpose: 'deep', icon: 'check', colour: '#16a34a' },
  { purpose: 'buy', icon: 'sell', colour: '#ea580c' },
  { purpose: 'sell', icon: 'share', colour: '#7c3aed' },
] as const;

export function PurposePicker({ onPick }: { onPick: (purpose: 'deep' | 'buy' | 'sell') => void }) {
  return (
    <div className="stack gap12">
      <h2 className="h2">{translate('dc.useTitle')}</h2>
      <div className="muted">{translate('dc.useSub')}</div>
      <div className="pp-grid">
        {OPTIONS.map(({ purpose, icon, colour }) => (
          <button key={purpose} type="button" className="pp-opt" data-purpose={purpose} onClick={() => onPick(purpose)}>
            <span style={{ width: 36, height: 36, borderRadius: 10, background: colour, color: '#fff', display: 'grid', placeItems: 'center' }}>
              <Icon name={icon} size={18} />
            </span>
            <span style={{ fontWeight: 700, fontSize: 16 }}>{translate(`dc.use.${purpose}`)}</span>
            <span className="cap">{translate(`dc.use.${purpose}.sub`)}</span>
          </button>
        ))}
      </div>
    </div>
  );
}
