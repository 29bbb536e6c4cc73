import type { DeviceInfo } from '../../bridge/records';
import { translate } from '../../i18n/translate';
import { PageHeader } from '../../ui/display/page-header';
import { BuyerBox } from './buyer-box';
import { SellerBox } from './seller-box';

interface RemotePageProps {
  start: (purpose: string, reqCode?: string | null) => void;
  device: DeviceInfo | null;
}

const STEPS = ['rm.how1', 'rm.how2', 'rm.how3', 'rm.how4'];

/** A buyer far away asks for a check by code; the seller runs it and sends the report. */
export function RemotePage({ start, device }: RemotePageProps) {
  return (
    <div className="stack gap16">
      <PageHeader eyebrow={translate('rm.eyebrow')} title={translate('nav.remote')} />
      <div style={{ display: 'grid', gridTemplateColumns: 'repeat(auto-fit, minmax(340px, 1fr))', gap: 14, alignItems: 'start' }}>
        <BuyerBox />
        <SellerBox start={(code) => start('buy', code)} ready={device !== null} />
      </div>
      <section className="card stack gap8">
        <b>{translate('rm.howTitle')}</b>
        {STEPS.map((key, i) => (
          <span key={key} style={{ fontSize: 13 }}>
            {i + 1}. {translate(key)}
          </span>
        ))}
        <span className="cap">{translate('rm.note')}</span>
      </section>
    </div>
  );
}
