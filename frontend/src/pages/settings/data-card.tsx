import { useState } from 'react';
import { translate } from '../../i18n/translate';
import { clearReports } from '../../report/report-store';
import { ConfirmButton } from '../../ui/display/confirm-button';

/** What is kept on this machine, and deleting every stored report. */
export function DataCard() {
  const [cleared, setCleared] = useState(false);
  return (
    <section className="card stack gap8" data-settings-data="">
      <h2 className="h2">{translate('set.data')}</h2>
      <p>{translate('set.dataBody')}</p>
      <p className="cap">{translate('set.camMic')}</p>
      <div className="row gap8" style={{ flexWrap: 'wrap' }}>
        <ConfirmButton
          label={translate('set.clear')}
          confirm={translate('set.clearAsk')}
          action={() => {
            clearReports();
            setCleared(true);
          }}
        />
        {cleared && <span className="cap" role="status">{translate('set.cleared')}</span>}
      </div>
    </section>
  );
}
