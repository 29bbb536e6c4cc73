import { translate } from '../../i18n/translate';
import { ErrorLine } from '../../ui/display/error-line';
import type { CheckFailure, UpdateOffer } from './update-check';
import type { Update } from './use-update';

const FAILURE_TEXT: Record<CheckFailure, string> = {
  unreachable: 'upd.checkFailed.unreachable',
  server: 'upd.checkFailed.server',
  manifest: 'upd.checkFailed.manifest',
  other: 'upd.checkFailed.other',
};

function CheckButton({ state, check }: Pick<Update, 'state' | 'check'>) {
  const label = state === 'checking' ? 'upd.checking' : state === 'unchecked' ? 'upd.retry' : 'upd.check';
  return (
    <div className="row gap8">
      <button type="button" className="btn" disabled={state === 'checking'} onClick={check}>
        {translate(label)}
      </button>
    </div>
  );
}

function OfferLine({ offer, install }: { offer: UpdateOffer; install: () => void }) {
  return (
    <div className="row gap8" style={{ alignItems: 'center', flexWrap: 'wrap' }}>
      <b>{translate('upd.found', { v: offer.version })}</b>
      <button type="button" className="btn primary" onClick={install}>
        {translate('upd.install')}
      </button>
    </div>
  );
}

function Installing({ pct }: { pct: number }) {
  return (
    <div className="row gap8" style={{ alignItems: 'center' }} role="status">
      <span className="scan-dot" aria-hidden="true" />
      <span>{translate('upd.installing', { p: pct })}</span>
    </div>
  );
}

/** What the update part of the settings shows in each state: the check, its outcome, the offer, the install. */
export function UpdateControls({ state, offer, failure, pct, check, install }: Update) {
  return (
    <>
      {state !== 'found' && state !== 'installing' && <CheckButton state={state} check={check} />}
      {state === 'none' && <p className="cap">{translate('upd.latest')}</p>}
      {state === 'unchecked' && <ErrorLine>{translate(FAILURE_TEXT[failure ?? 'other'])}</ErrorLine>}
      {state === 'error' && <ErrorLine>{translate('upd.error')}</ErrorLine>}
      {state === 'found' && offer && <OfferLine offer={offer} install={install} />}
      {state === 'installing' && <Installing pct={pct} />}
    </>
  );
}
