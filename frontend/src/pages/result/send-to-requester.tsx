import { useState } from 'react';
import { translate } from '../../i18n/translate';
import { RequestError, sendRequestReport } from '../../remote/request-client';
import { saveReport } from '../../report/report-store';
import type { Report } from '../../report/report';
import { Icon } from '../../ui/icon';
import { ErrorLine } from '../../ui/display/error-line';

const ERROR_KEYS: Record<string, string> = { already_done: 'rm.errDone', expired: 'rm.errExpired', net: 'share.errNet' };

/** Sends the report to the buyer whose request code the check was run for. */
export function SendToRequester({ report, onChange }: { report: Report; onChange: (report: Report) => void }) {
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const code = report.reqCode ?? '';
  if (report.reqSentUrl) {
    return (
      <section className="card row gap8 no-print" data-send-box="sent" style={{ background: 'var(--accent-soft)', borderColor: 'transparent', alignItems: 'flex-start' }}>
        <span style={{ color: 'var(--accent)' }}>
          <Icon name="check" size={20} />
        </span>
        <div className="stack gap4">
          <strong>{translate('rm.sent')}</strong>
          <span className="cap">{translate('rm.sentSub', { code })}</span>
        </div>
      </section>
    );
  }
  const send = async () => {
    setBusy(true);
    setError(null);
    try {
      const sent: Report = { ...report, reqSentUrl: await sendRequestReport(report) };
      saveReport(sent);
      onChange(sent);
    } catch (e) {
      const code = e instanceof RequestError ? e.code : '';
      setError(ERROR_KEYS[code] ?? 'rm.errServer');
    } finally {
      setBusy(false);
    }
  };
  return (
    <section className="card stack gap8 no-print" data-send-box="open" style={{ border: '2px solid var(--accent)' }}>
      <strong>{translate('rm.sendTitle', { code })}</strong>
      <span className="cap">{translate('rm.sendSub')}</span>
      <button type="button" className="btn primary" data-send="" disabled={busy} onClick={() => void send()}>
        {translate(busy ? 'share.busy' : 'rm.send')}
      </button>
      {error && <ErrorLine data-send-error="">{translate(error)}</ErrorLine>}
    </section>
  );
}
