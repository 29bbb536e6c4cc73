import { useEffect, useState } from 'react';
import { appVersion } from '../../bridge/host-calls';
import { translate } from '../../i18n/translate';
import { checkUpdate, type UpdateOffer } from './update-check';
import { ErrorLine } from '../../ui/display/error-line';

type UpdateState = 'idle' | 'checking' | 'none' | 'unchecked' | 'found' | 'installing' | 'error';

/** The version line and the update controls of the settings page. */
export function UpdateBox() {
  const [version, setVersion] = useState('');
  const [state, setState] = useState<UpdateState>('idle');
  const [offer, setOffer] = useState<UpdateOffer | null>(null);
  const [pct, setPct] = useState(0);

  useEffect(() => {
    let live = true;
    appVersion().then(
      (v) => live && setVersion(v),
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, []);

  const check = async () => {
    setState('checking');
    try {
      const found = await checkUpdate();
      setOffer(found);
      setState(found ? 'found' : 'none');
    } catch {
      setOffer(null);
      setState('unchecked');
    }
  };
  const install = async () => {
    if (!offer) return;
    setState('installing');
    try {
      await offer.install(setPct);
    } catch {
      setState('error');
    }
  };

  return (
    <div className="stack gap8" data-update={state}>
      <p className="cap">{translate('set.aboutBody', { v: version })}</p>
      {state !== 'found' && state !== 'installing' && (
        <div className="row gap8">
          <button type="button" className="btn" disabled={state === 'checking'} onClick={check}>
            {translate(state === 'checking' ? 'upd.checking' : state === 'unchecked' ? 'upd.retry' : 'upd.check')}
          </button>
        </div>
      )}
      {state === 'none' && <p className="cap">{translate('upd.latest')}</p>}
      {state === 'unchecked' && <ErrorLine>{translate('upd.checkFailed')}</ErrorLine>}
      {state === 'error' && (
        <ErrorLine>{translate('upd.error')}</ErrorLine>
      )}
      {state === 'found' && offer && (
        <div className="row gap8" style={{ alignItems: 'center', flexWrap: 'wrap' }}>
          <b>{translate('upd.found', { v: offer.version })}</b>
          <button type="button" className="btn primary" onClick={install}>
            {translate('upd.install')}
          </button>
        </div>
      )}
      {state === 'installing' && (
        <div className="row gap8" style={{ alignItems: 'center' }} role="status">
          <span className="scan-dot" aria-hidden="true" />
          <span>{translate('upd.installing', { p: pct })}</span>
        </div>
      )}
    </div>
  );
}
