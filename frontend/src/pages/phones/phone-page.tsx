import type { AndroidDevice, IosDevice } from '../../bridge/records';
import { formatNumber, translate } from '../../i18n/translate';
import type { Report } from '../../report/report';
import { saveReport } from '../../report/report-store';
import { PageHeader } from '../../ui/display/page-header';
import { WaitingCard } from '../../ui/display/waiting-card';
import { Icon } from '../../ui/icon';
import type { PageId } from '../page-id';
import { AndroidCard } from './android-card';
import { IosCard } from './ios-card';
import { androidReport, iosReport } from './phone-report';
import { shownDevices } from './phone-lists';
import { usePhoneLists } from './use-phone-lists';

interface PhonePageProps {
  open: (report: Report) => void;
  nav: (page: PageId) => void;
  vr: boolean;
  /** Whether this computer runs Windows, where the advice names the Apple software to install. */
  windows: boolean;
}

function EmptyCard({ vr }: { vr: boolean }) {
  return (
    <div className="card soft stack gap8" data-phones-none="">
      <strong>{translate(vr ? 'vr.none' : 'ic.none')}</strong>
      {(vr ? ['ic.howtoQuest'] : ['ic.howto', 'ic.howtoAndroid']).map((k) => (
        <span key={k} className="cap">{translate(k)}</span>
      ))}
    </div>
  );
}

export function PhonePage({ open, nav, vr, windows }: PhonePageProps) {
  const { apple, android, stock, read } = usePhoneLists(vr);
  const report = (r: Report) => {
    saveReport(r);
    open(r);
  };
  const refresh = (
    <button type="button" className="btn" onClick={read} data-phones-refresh="">
      <Icon name="refresh" size={14} />
      {translate('ic.refresh')}
    </button>
  );
  const read_ = apple !== null && android !== null;
  const shown = shownDevices({ apple: apple ?? [], android: android ?? [] }, vr);
  return (
    <div className="stack gap16">
      <PageHeader eyebrow={translate(vr ? 'vr.eyebrow' : 'ic.eyebrow')} title={translate(vr ? 'nav.vrdev' : 'nav.iosdev')} right={refresh} />
      {!read_ && <WaitingCard>{translate('ic.reading')}</WaitingCard>}
      {read_ && shown.apple.length + shown.android.length === 0 && <EmptyCard vr={vr} />}
      {shown.apple.map((d: IosDevice) => (
        <IosCard key={d.udid} d={d} onReport={() => report(iosReport(d))} />
      ))}
      {shown.android.map((d: AndroidDevice) => (
        <AndroidCard key={d.serial} d={d} onReport={() => report(androidReport(d))} />
      ))}
      {stock.length > 0 && (
        <div className="card soft row gap8" data-stock-notice="">
          <Icon name="apps" size={16} />
          <span className="grow">{translate('stk.autoAdded', { n: formatNumber(stock.length) })}</span>
          <button type="button" className="btn" onClick={() => nav('stock')}>{translate('stk.open')}</button>
        </div>
      )}
      {apple?.some((d) => d.status === 'no_usbmuxd') && <div className="card soft cap">{translate(windows ? 'ic.noMux' : 'ic.noMuxHere')}</div>}
      {android?.some((d) => d.status === 'no_adb') && <div className="card soft cap">{translate('ic.noAdb')}</div>}
      <div className="cap" data-phones-note="">{translate(vr ? 'vr.note' : 'ic.note')}</div>
    </div>
  );
}
