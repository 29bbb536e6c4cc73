import { translate } from '../../i18n/translate';
import { isHeadsetDevice, isPhoneDevice } from '../../report/phone-device';
import type { Report } from '../../report/report';
import { Icon } from '../../ui/icon';

function WarnCard({ icon, title, text }: { icon: string; title?: string; text: string }) {
  return (
    <section className="card warn row gap12" style={{ alignItems: 'flex-start' }} data-alert="">
      <span className="warn-ink" style={{ flex: 'none' }}>
        <Icon name={icon} size={20} />
      </span>
      <div className="stack gap4">
        {title && <strong>{title}</strong>}
        <span style={{ fontSize: 14 }}>{text}</span>
      </div>
    </section>
  );
}

/** The account lock of a phone or headset bought used: Apple's, Meta's or Google's. */
function AccountLockCard({ report }: { report: Report }) {
  if (report.device.platform === 'ios') return <WarnCard icon="lock" title={translate('ios.al')} text={translate('ios.alHow')} />;
  if (isHeadsetDevice(report.device)) return <WarnCard icon="lock" title={translate('vr.frp')} text={translate('vr.frpHow')} />;
  return <WarnCard icon="lock" title={translate('and.frp')} text={translate('uc.frpHow')} />;
}

/** The account-lock warning of a phone bought used, then the report's own alerts; the lock is warned of once. */
export function ResultAlerts({ report }: { report: Report }) {
  const signedIn = report.alerts.includes('res.frpAccounts');
  const phoneBuy = report.purpose === 'buy' && isPhoneDevice(report.device) && !signedIn;
  return (
    <>
      {phoneBuy && <AccountLockCard report={report} />}
      {report.alerts.map((key) => (
        <WarnCard key={key} icon="warn" text={translate(key)} />
      ))}
    </>
  );
}
