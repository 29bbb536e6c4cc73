import { translate } from '../../i18n/translate';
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

/** The account-lock warning of a phone bought used, then the report's own alerts. */
export function ResultAlerts({ report }: { report: Report }) {
  const platform = report.device.platform;
  const phoneBuy = report.purpose === 'buy' && (platform === 'ios' || platform === 'android');
  return (
    <>
      {phoneBuy &&
        (platform === 'ios' ? (
          <WarnCard icon="lock" title={translate('ios.al')} text={translate('ios.alHow')} />
        ) : (
          <WarnCard icon="lock" title={translate('and.frp')} text={translate('uc.frpHow')} />
        ))}
      {report.alerts.map((key) => (
        <WarnCard key={key} icon="warn" text={translate(key)} />
      ))}
    </>
  );
}
