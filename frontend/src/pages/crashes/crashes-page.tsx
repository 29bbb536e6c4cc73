import { useState } from 'react';
import type { CrashSummary } from '../../bridge/records';
import { formatDate, translate, translateCount } from '../../i18n/translate';
import { crashLevel, type CrashLevel } from '../../report/crash-level';
import { IconSquare } from '../../ui/display/icon-square';
import { PageHeader } from '../../ui/display/page-header';
import { UnreadCard } from '../../ui/display/unread-card';
import type { Unread } from '../page-props';
import { CountsCard, RecentCard, TopAppsCard } from './crash-cards';

const DAY_MS = 86_400_000;
const GRID = { display: 'grid', gridTemplateColumns: 'repeat(auto-fill, minmax(320px, 1fr))', gap: 14 } as const;
const SQUARES: Record<CrashLevel, [string, string]> = { ok: ['check', '#16a34a'], warn: ['warn', '#d97706'], bad: ['warn', '#dc2626'] };

/** True when the system log starts inside the window, so older crashes cannot be seen. */
const logStartsLate = (c: CrashSummary, now: number) => !!c.since_ms && c.since_ms > now - c.days * DAY_MS;

interface CrashesPageProps {
  crashes: CrashSummary | null;
  mac: boolean;
  unread?: Unread;
}

// A log that could not be read gives no level: its counts are only the reader's defaults.
function Verdict({ crashes, now }: { crashes: CrashSummary; now: number }) {
  const level = crashes.ok ? crashLevel(crashes) : null;
  const [icon, colour]: [string, string | null] = level ? SQUARES[level] : ['na', null];
  const title = !crashes.ok
    ? translate('cr.unread')
    : crashes.system
      ? translateCount('cr.crashedN', crashes.system, { what: translate('cr.bsod') })
      : translate('cr.none');
  const since = logStartsLate(crashes, now) ? ` · ${translate('cr.since', { d: formatDate(crashes.since_ms!) })}` : '';
  return (
    <section className="card row gap16" data-level={level ?? 'unread'}>
      <IconSquare name={icon} colour={colour} size={44} iconSize={24} radius={12} />
      <div className="stack">
        <span style={{ fontWeight: 700, fontSize: 18 }} data-verdict="">{title}</span>
        <span className="cap">{translate(level ? `cr.lv.${level}` : 'st.notChecked')}{since}</span>
      </div>
    </section>
  );
}

export function CrashesPage({ crashes, unread }: CrashesPageProps) {
  const [now] = useState(Date.now);
  if (!crashes) {
    if (unread?.crashes) return <UnreadCard />;
    return (
      <div className="card soft row gap8" data-crashes-loading="">
        <span className="scan-dot" />
        {translate('app.loading')}
      </div>
    );
  }
  const word = translate('cr.bsod');
  return (
    <div className="stack gap16">
      <PageHeader eyebrow={translate('cr.eyebrow', { d: String(crashes.days) })} title={translate('nav.crashes')} />
      <Verdict crashes={crashes} now={now} />
      <div style={GRID}>
        <CountsCard crashes={crashes} word={word} />
        <RecentCard crashes={crashes} word={word} />
        {crashes.top_apps.length > 0 && <TopAppsCard crashes={crashes} />}
      </div>
    </div>
  );
}
