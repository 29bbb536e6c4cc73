import { useState } from 'react';
import { translate } from '../../i18n/translate';
import { createRequest, loadRequests, type RemoteRequest } from '../../remote/request-client';
import { BoxTitle } from './box-title';
import { NewestRequest } from './newest-request';
import { RequestErrorLine, requestErrorText } from './request-error';
import { RequestLine } from './request-line';
import { useCopiedCode } from './use-copied-code';
import { useRequestWatch, WATCHED } from './use-request-watch';

/** The buyer's side: make a request code for a seller and watch the requests made here. */
export function BuyerBox() {
  const [note, setNote] = useState('');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState('');
  const [list, setList] = useState<RemoteRequest[]>(loadRequests);
  const statuses = useRequestWatch(list);
  const { copied, copy } = useCopiedCode();

  const create = async () => {
    setBusy(true);
    setError('');
    try {
      const request = await createRequest(note);
      setList((shown) => [request, ...shown]);
      setNote('');
    } catch (e) {
      setError(requestErrorText(e, { rate: 'rm.errRate' }));
    }
    setBusy(false);
  };

  const newest = list[0];
  return (
    <section className="card stack gap12" data-buyer="">
      <BoxTitle icon="share" colour="#0891b2" title={translate('rm.buyer')} />
      <p className="cap">{translate('rm.buyerSub')}</p>
      <label className="stack gap4">
        <span style={{ fontWeight: 600, fontSize: 14 }}>{translate('rm.noteLabel')}</span>
        <input
          type="text"
          value={note}
          maxLength={120}
          placeholder={translate('rm.notePh')}
          onChange={(e) => setNote(e.target.value)}
          style={{ minHeight: 40, padding: '0 12px', borderRadius: 10, border: '1px solid var(--line-2)', background: 'var(--surface)', color: 'inherit', font: 'inherit' }}
        />
      </label>
      <div className="row">
        <button type="button" className="btn primary" disabled={busy} onClick={() => void create()}>
          {translate(busy ? 'rm.creating' : 'rm.create')}
        </button>
      </div>
      <RequestErrorLine text={error} />
      {newest && (
        <>
          <NewestRequest request={newest} copied={copied === newest.code} copy={() => copy(newest)} />
          <h3 className="h2" style={{ fontSize: 15 }}>{translate('rm.mine')}</h3>
          <div className="stack gap12">
            {list.slice(0, WATCHED).map((r) => (
              <RequestLine key={`${r.code}:${r.createdAt}`} request={r} status={statuses[r.code]} copied={copied === r.code} copy={() => copy(r)} />
            ))}
          </div>
        </>
      )}
    </section>
  );
}
