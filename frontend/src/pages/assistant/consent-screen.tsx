import { translate } from '../../i18n/translate';
import { Icon } from '../../ui/icon';
import { VioletSquare } from './violet-square';

const POINTS = [['info', 'ai.consent1'], ['lock', 'ai.consent2'], ['check', 'ai.consent3']] as const;

export function ConsentScreen({ onYes, onNo }: { onYes: () => void; onNo: () => void }) {
  return (
    <section className="card stack gap12" style={{ maxWidth: 640 }} data-ai-consent="">
      <div className="row gap12">
        <VioletSquare size={40} iconSize={20} />
        <strong style={{ fontSize: 18 }}>{translate('ai.consentTitle')}</strong>
      </div>
      {POINTS.map(([icon, key]) => (
        <div key={key} className="row gap8" style={{ alignItems: 'flex-start', fontSize: 13 }}>
          <Icon name={icon} size={14} style={{ marginTop: 2, flex: 'none' }} />
          <span>{translate(key)}</span>
        </div>
      ))}
      <div className="row gap8">
        <button type="button" className="btn primary" onClick={onYes}>{translate('ai.consentYes')}</button>
        <button type="button" className="btn" onClick={onNo}>{translate('ai.consentNo')}</button>
      </div>
    </section>
  );
}
