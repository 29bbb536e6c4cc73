import { openSystem } from '../../bridge/commands';
import { offersSystemPlace } from '../../bridge/system-places';
import { translate } from '../../i18n/translate';

const TIPS = ['lw.tipWin1', 'lw.tipWin2', 'lw.tipWin3', 'lw.tipWin4', 'lw.tipWin5'];
// The one tip that names no Windows tool: the serials must agree on any computer.
const ANY_SYSTEM_TIPS = ['lw.tipWin5'];

export function TipsCard({ windows }: { windows: boolean }) {
  return (
    <section className="card stack gap8" data-tips="">
      <span style={{ fontWeight: 700 }}>{translate('lw.tipsTitle')}</span>
      {(windows ? TIPS : ANY_SYSTEM_TIPS).map((key) => (
        <div key={key}>• {translate(key)}</div>
      ))}
      {offersSystemPlace('workaccess') && (
        <button type="button" className="btn" style={{ alignSelf: 'flex-start' }} onClick={() => void openSystem('workaccess').catch(() => undefined)}>
          {translate('lw.openWork')}
        </button>
      )}
    </section>
  );
}
