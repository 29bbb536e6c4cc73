import { openUrl } from '../../bridge/host-calls';
import { formatDate, translate } from '../../i18n/translate';
import type { RemoteRequest, RequestStatus } from '../../remote/request-client';
import { CopyMessageButton } from './copy-message-button';

interface RequestLineProps {
  request: RemoteRequest;
  status: RequestStatus | undefined;
  copied: boolean;
  copy: () => void;
}

function stateText(request: RemoteRequest, status: RequestStatus | undefined): string {
  if (status?.status === 'done') return translate('rm.st.done', { d: formatDate(status.doneAt ?? request.createdAt) });
  if (status?.expired) return translate('rm.st.expired');
  return translate('rm.st.pending');
}

/** One of the buyer's requests: its state, and the report's link once it has arrived. */
export function RequestLine({ request, status, copied, copy }: RequestLineProps) {
  const done = status?.status === 'done';
  const reportUrl = done ? status.reportUrl : undefined;
  const dot = reportUrl ? '#16a34a' : status?.expired ? '#9ca3af' : '#f59e0b';
  return (
    <div className="row gap12" data-request={request.code} data-state={done ? 'done' : status?.expired ? 'expired' : 'pending'}>
      <span aria-hidden="true" style={{ width: 10, height: 10, borderRadius: '50%', background: dot, flex: 'none' }} />
      <div className="stack grow">
        <span>
          <span style={{ fontFamily: 'monospace', fontWeight: 700 }}>{request.code}</span>
          {request.note && ` · ${request.note}`}
        </span>
        <span className="cap">{stateText(request, status)}</span>
      </div>
      {reportUrl && (
        <button type="button" className="btn primary" style={{ minHeight: 32 }} onClick={() => void openUrl(reportUrl)}>
          {translate('rm.openReport')}
        </button>
      )}
      {!done && <CopyMessageButton copied={copied} copy={copy} height={32} />}
    </div>
  );
}
