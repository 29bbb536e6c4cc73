import { formatDate, translate } from '../../i18n/translate';
import type { RequestStatus } from '../../remote/request-client';

interface FoundRequestProps {
  request: RequestStatus;
  ready: boolean;
  start: () => void;
}

/** The buyer's request the seller found, and the button that starts the check for it. */
export function FoundRequest({ request, ready, start }: FoundRequestProps) {
  return (
    <div className="stack gap8" data-found={request.code} style={{ background: 'var(--accent-soft)', padding: 14, borderRadius: 14 }}>
      <b>{translate('rm.found')}</b>
      {request.note && (
        <span style={{ fontSize: 14 }}>
          {translate('rm.buyerAsks')}: <b>{request.note}</b>
        </span>
      )}
      <span className="cap">{translate('rm.createdAt', { d: formatDate(request.createdAt) })}</span>
      <div className="row">
        <button type="button" className="btn primary" disabled={!ready} onClick={start}>
          {translate('rm.startCheck')}
        </button>
      </div>
      <span className="cap">{translate('rm.sendNote')}</span>
    </div>
  );
}
