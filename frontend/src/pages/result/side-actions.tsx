import { translate } from '../../i18n/translate';
import { Icon } from '../../ui/icon';

export interface ResultActions {
  home: () => void;
  recheck: () => void;
  ask?: () => void;
}

/** Print, ask the assistant, check again, go home. */
export function SideActions({ home, recheck, ask }: ResultActions) {
  return (
    <div className="stack gap8">
      <button type="button" className="btn primary" data-action="print" onClick={() => window.print()}>
        <Icon name="print" size={18} />
        {translate('res.print')}
      </button>
      {ask && (
        <button type="button" className="btn" data-action="ask" onClick={ask}>
          <Icon name="sparkle" size={18} />
          {translate('ai.fromResult')}
        </button>
      )}
      <button type="button" className="btn" data-action="recheck" onClick={recheck}>
        {translate('res.recheck')}
      </button>
      <button type="button" className="btn" data-action="home" onClick={home}>
        {translate('res.home')}
      </button>
    </div>
  );
}
