import { translate } from '../i18n/translate';
import { Icon } from '../ui/icon';
import type { TestProps } from './test-ids';
import { TestTitle } from './test-title';
import { useAnswerOnce } from './use-answer-once';

const COLUMN = { display: 'flex', flexDirection: 'column', gap: 10, marginTop: 16 } as const;

/** The user reads the parts history in the phone's settings and answers here; there is no footer. */
export function PartsTest({ onDone }: TestProps) {
  const answer = useAnswerOnce(onDone);
  return (
    <div>
      <TestTitle id="parts" />
      <div className="card soft stack gap4">
        <b>{translate('t.parts.where')}</b>
        <span style={{ fontSize: 15 }}>{translate('t.parts.path')}</span>
        <span className="cap">{translate('t.parts.hint')}</span>
      </div>
      <div style={COLUMN}>
        <button type="button" className="btn primary lg" data-answer="pass" onClick={() => answer('pass')}>
          <Icon name="check" size={18} />
          {translate('t.parts.genuine')}
        </button>
        <button type="button" className="btn lg" style={{ color: 'var(--warn)' }} data-answer="fail" onClick={() => answer('fail')}>
          <Icon name="warn" size={18} />
          {translate('t.parts.unknown')}
        </button>
        <button type="button" className="btn lg" data-answer="none" onClick={() => answer('none')}>
          {translate('t.parts.none')}
        </button>
        <button type="button" className="btn ghost" data-answer="skip" onClick={() => answer('skip')}>
          {translate('flow.skip')}
        </button>
      </div>
    </div>
  );
}
