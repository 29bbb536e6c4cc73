import { translate } from '../../i18n/translate';
import { VioletSquare } from './violet-square';

export function NeedReportCard({ onStart }: { onStart: () => void }) {
  return (
    <section className="card stack gap12" style={{ alignItems: 'center', textAlign: 'center', padding: 32 }} data-ai-need-report="">
      <VioletSquare size={48} iconSize={24} />
      <strong style={{ fontSize: 18 }}>{translate('ai.needReport')}</strong>
      <div className="cap" style={{ maxWidth: 420 }}>{translate('ai.needReportSub')}</div>
      <button type="button" className="btn primary" onClick={onStart}>{translate('uc.startAll')}</button>
    </section>
  );
}
