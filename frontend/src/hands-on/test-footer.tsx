import { translate } from '../i18n/translate';
import { Icon } from '../ui/icon';
import type { ManualResult } from './test-ids';
import { useAnswerOnce } from './use-answer-once';

interface TestFooterProps {
  onDone: (result: ManualResult) => void;
  passReady?: boolean;
  canAbsent?: boolean;
}

/** The four answers of a test; a second press before the test is gone answers nothing. */
export function TestFooter({ onDone, passReady = true, canAbsent = true }: TestFooterProps) {
  const answer = useAnswerOnce(onDone);
  return (
    <div className="test-foot" data-test-foot="">
      <span className="grow" />
      <button type="button" className="btn" data-answer="skip" onClick={() => answer('skip')}>
        {translate('flow.skip')}
      </button>
      {canAbsent && (
        <button type="button" className="btn" data-answer="absent" onClick={() => answer('absent')}>
          {translate('flow.absent')}
        </button>
      )}
      <button type="button" className="btn err-ink" data-answer="fail" onClick={() => answer('fail')}>
        <Icon name="err" size={16} />
        {translate('flow.fail')}
      </button>
      <button type="button" className="btn primary" disabled={!passReady} data-answer="pass" onClick={() => answer('pass')}>
        <Icon name="check" size={16} />
        {translate('flow.pass')}
      </button>
    </div>
  );
}
