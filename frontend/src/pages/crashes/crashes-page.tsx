import { useState } from 'react';
import type { CrashSummary } from '../../bridge/records';
import { formatDate, translate } from '../../i18n/translate';
import { crashLevel, type CrashLevel } from '../../report/crash-level';
import { IconSquare } from '../../ui/display/icon-square';
import { PageHeader } from '../../ui/display/page-header';
import { CountsCard, RecentCard, TopAppsCard } from './crash-cards';

const DAY_MS = 86_400_000;
const GRID = { display: 'grid', gridTemplateColumns: 'repeat(auto-fill, minmax(320px, 1fr))', gap: 14 } as const;
const SQUARES: Record<CrashLevel, [string, string]> = { ok: ['check', '#16a34a'], warn: ['warn', '#d97706'], bad: ['warn', '#dc2626'] };

/** True when the system log starts inside the window, so older crashes cannot be seen. */
const logStartsLate = (c: CrashSummary, now: number) => !!c.since_ms && c.since_ms > now - c.days * DAY_MS;

export function CrashesPage({ crashes }: { crashes: CrashSummary | null; mac: boolean }) {
  const [now] = useState(Date.now);
  if (!crashes) {
    return (
      <div className="card soft row gap8" data-crashes-loading="">
        <span className="scan-dot" />
        {translate('app.loading')}
      </div>
    );
  }
  const word = translate('cr.bsod');
  const level = crashLevel(crashes);
  const [icon, colour] = SQUARES[level];
  const title = !crashes.ok
    ? translate('cr.unread')
    : crashes.system
      ? translate('cr.crashedN', { n: String(crashes.system), what: word })
      : translate('cr.none');
  const since = logStartsLate(crashes, now) ? ` · ${translate('cr.since', { d: formatDate(crashes.since_ms!) })}` : '';
  return (
    <div className="stack gap16">
      <PageHeader eyebrow={translate('cr.eyebrow', { d: String(crashes.days) })} title={translate('nav.crashes')} />
      <section className="card row gap16" data-level={level}>
        <IconSquare name={icon} colour={colour} size={44} iconSize={24} radius={12} />
        <div className="stack">
          <span style={{ fontWeight: 700, fontSize: 18 }} data-verdict="">{title}</span>
          <span className="cap">{translate(`cr.lv.${level}`)}{since}</span>
        </div>
      </section>
      <div style={GRID}>
        <CountsCard crashes={crashes} word={word} />
        <RecentCard crashes={crashes} word={word} />
        {crashes.top_apps.length > 0 && <TopAppsCard crashes={crashes} />}
      </div>
    </div>
  );
}
