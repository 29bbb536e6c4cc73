import { memo } from 'react';
import type { DeviceInfo } from '../../bridge/records';
import { translate } from '../../i18n/translate';
import type { Report } from '../../report/report';
import { deductionText } from '../../score/deduction-text';
import { gradeMark, isPartial } from '../../score/summary-line';
import { Icon } from '../../ui/icon';
import { agoText, unixSeconds } from '../../ui/display/ago-text';
import { toneColour } from '../../ui/display/status-line';
import type { PageId } from '../page-id';
import { verdictWords, type LiveVerdict } from './live-verdict';

interface VerdictCardProps {
  verdict: LiveVerdict;
  device: DeviceInfo | null;
  last: Report | null;
  nav: (page: PageId) => void;
  open: (report: Report) => void;
  /** The data the verdict needs answered without any: it will not come. */
  unread?: boolean;
}

const upperFirst = (text: string) => text.charAt(0).toUpperCase() + text.slice(1);

export const VerdictCard = memo(function VerdictCard({ verdict, device, last, nav, open, unread = false }: VerdictCardProps) {
  const { tone, result } = verdict;
  const top = result?.deductions.slice(0, 3) ?? [];
  // Without the data there is no verdict: a neutral mark, and nothing said to be fine.
  const failed = !result && unread;
  const words = result ? verdictWords(verdict) : null;
  const neutral = failed || Boolean(words?.neutral);
  const note = words?.note ?? null;
  return (
    <section className={`card verdict row gap16${tone !== 'ok' ? ' warn' : ''}`} data-unread-verdict={failed || undefined} data-checked={verdict.checked} style={{ padding: 22, flexWrap: 'wrap' }} data-card="verdict">
      <span style={{ width: 56, height: 56, borderRadius: 14, background: neutral ? 'var(--muted)' : toneColour(tone), color: '#fff', display: 'grid', placeItems: 'center', flex: 'none' }}>
        <Icon name={neutral ? 'na' : tone === 'ok' ? 'check' : 'warn'} size={30} />
      </span>
      <div className="grow stack gap4" style={{ minWidth: 220 }}>
        <h2 style={{ fontSize: 26, fontWeight: 700, letterSpacing: '-0.02em' }}>
          {words ? words.headline : translate(failed ? 'st.unreadHere' : 'app.loading')}
        </h2>
        {top.length > 0 ? (
          top.map((d, i) => (
            <div key={`${d.key}-${i}`} style={{ fontSize: 15 }}>
              • {upperFirst(deductionText(d))}
            </div>
          ))
        ) : (
          note && <div className="muted" style={{ fontSize: 15 }}>{note}</div>
        )}
      </div>
      <div className="stack gap8" style={{ alignItems: 'flex-end' }}>
        <button type="button" className="btn primary lg" disabled={!device} onClick={() => nav('deep')}>
          <Icon name="check" size={18} />
          {translate('nav.deep')}
        </button>
        {last ? (
          <button type="button" className="btn ghost" style={{ minHeight: 0, padding: 0, ...(isPartial(last) ? { color: 'var(--muted)' } : {}) }} onClick={() => open(last)}>
            {translate('ov3.lastReport', { g: last.grade + gradeMark(last), s: String(last.score), ago: agoText(unixSeconds(last.createdAt)) })}
          </button>
        ) : (
          <span className="cap">{translate('ov3.never')}</span>
        )}
      </div>
    </section>
  );
});
