import { useState } from 'react';
import { translate } from '../../i18n/translate';
import { CODE_PATTERN, lookupRequest, type RequestStatus } from '../../remote/request-client';
import { BoxTitle } from './box-title';
import { FoundRequest } from './found-request';
import { RequestErrorLine, requestErrorText } from './request-error';

interface SellerBoxProps {
  start: (code: string) => void;
  ready: boolean;
}

/** What the field keeps of the typed text: letters and digits in upper case, at most six. */
export const requestCode = (typed: string): string => typed.toUpperCase().replace(/[^A-Z0-9]/g, '').slice(0, 6);

const FIELD = {
  fontFamily: 'monospace', fontSize: 24, letterSpacing: 6, textTransform: 'uppercase' as const, minHeight: 48, padding: '0 12px',
  borderRadius: 10, border: '1px solid var(--line-2)', background: 'var(--surface)', color: 'inherit', width: '100%', minWidth: 0,
};
const OFF_SCREEN = { position: 'absolute' as const, left: -10000, width: 1, height: 1, overflow: 'hidden' };

/** The seller's side: find the buyer's request by its code, then start the check for it. */
export function SellerBox({ start, ready }: SellerBoxProps) {
  const [code, setCode] = useState('');
  const [found, setFound] = useState<RequestStatus | null>(null);
  const [error, setError] = useState('');
  const [busy, setBusy] = useState(false);
  const valid = CODE_PATTERN.test(code);

  const look = async () => {
    if (!valid || busy) return;
    setBusy(true);
    setError('');
    setFound(null);
    try {
      const status = await lookupRequest(code);
      if (status.expired) setError(translate('rm.errExpired'));
      else if (status.status === 'done') setError(translate('rm.errDone'));
      else setFound(status);
    } catch (e) {
      setError(requestErrorText(e, { not_found: 'rm.errNotFound' }));
    }
    setBusy(false);
  };

  return (
    <section className="card stack gap12" data-seller="">
      <BoxTitle icon="check" colour="#ea580c" title={translate('rm.seller')} />
      <p className="cap">{translate('rm.sellerSub')}</p>
      <div className="row gap8">
        <label htmlFor="req-code" style={OFF_SCREEN}>
          {translate('rm.codeLabel')}
        </label>
        <input
          id="req-code"
          type="text"
          value={code}
          placeholder="ABC234"
          autoComplete="off"
          spellCheck={false}
          onChange={(e) => setCode(requestCode(e.target.value))}
          onKeyDown={(e) => e.key === 'Enter' && void look()}
          style={FIELD}
        />
        <button type="button" className="btn primary" disabled={busy || !valid} onClick={() => void look()}>
          {translate('rm.lookup')}
        </button>
      </div>
      <RequestErrorLine text={error} />
      {found && <FoundRequest request={found} ready={ready} start={() => start(found.code)} />}
    </section>
  );
}
