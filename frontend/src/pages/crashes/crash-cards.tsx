import type { CrashSummary } from '../../bridge/records';
import { formatDate, translate, translateCount } from '../../i18n/translate';
import { InfoCard } from '../../ui/display/info-card';
import { InfoRow } from '../../ui/display/info-row';

interface CardProps {
  crashes: CrashSummary;
  word: string;
}

const UNREAD = <span className="muted" data-count="unread">–</span>;

export function CountsCard({ crashes, word }: CardProps) {
  const { system, power, hw, app } = crashes;
  // The counts of a log that could not be read are defaults, not facts.
  if (!crashes.ok) {
    return (
      <InfoCard icon="warn" title={translate('cr.counts')} colour="#b91c1c">
        {[word, translate('cr.power'), translate('cr.hw'), translate('cr.app')].map((label, i) => (
          <InfoRow key={label} label={label} value={UNREAD} strong={i === 0} />
        ))}
        <div className="cap">{translate('cr.noteWin')}</div>
      </InfoCard>
    );
  }
  return (
    <InfoCard icon="warn" title={translate('cr.counts')} colour="#b91c1c">
      <InfoRow label={word} value={system} strong />
      {power != null && <InfoRow label={translate('cr.power')} value={power} />}
      {hw != null && (
        <InfoRow label={translate('cr.hw')} value={<span style={hw ? { color: 'var(--warn)' } : undefined} data-hw={hw}>{hw || '0'}</span>} />
      )}
      <InfoRow label={translate('cr.app')} value={app} />
      <div className="cap">{translate('cr.noteWin')}</div>
    </InfoCard>
  );
}

export function RecentCard({ crashes, word }: CardProps) {
  return (
    <InfoCard icon="clock" title={translate('cr.recent')} colour="#475569">
      {crashes.recent.length === 0 && <div className="cap">{translate(crashes.ok ? 'cr.noRecent' : 'st.notChecked')}</div>}
      {crashes.recent.map((e, i) => (
        <InfoRow
          key={`${e.at_ms}-${i}`}
          label={formatDate(e.at_ms)}
          value={
            <>
              {translate(`cr.k.${e.kind}`, { what: word })}
              {e.kind === 'crash' && e.detail && <span className="cap"> · {e.detail}</span>}
            </>
          }
        />
      ))}
    </InfoCard>
  );
}

export function TopAppsCard({ crashes }: { crashes: CrashSummary }) {
  return (
    <InfoCard icon="apps" title={translate('cr.topApps')} colour="#7c3aed">
      {crashes.top_apps.map((a) => (
        <InfoRow key={a.name} label={a.name} value={translateCount('cr.times', a.count)} />
      ))}
      <div className="cap">{translate('cr.appNote')}</div>
    </InfoCard>
  );
}
