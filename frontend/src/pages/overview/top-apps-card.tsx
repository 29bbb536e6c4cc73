import { memo } from 'react';
import type { TopProcess } from '../../bridge/records';
import { formatNumber, translate } from '../../i18n/translate';
import { useLiveValue } from '../../live/live-context';
import { Icon } from '../../ui/icon';
import { StatusLine } from '../../ui/display/status-line';
import { cpuScale, memoryText } from '../../ui/display/top-processes';
import { appsTone, hog } from './card-tones';

// The fill is scaled, not widened, so a new share repaints the bar and lays out nothing.
function Bar({ pct, colour, text }: { pct: number; colour: string; text: string }) {
  const scale = Math.max(0, Math.min(100, pct)) / 100;
  return (
    <div className="row gap8">
      <div className="grow" style={{ height: 8, borderRadius: 4, background: 'var(--line)', overflow: 'hidden' }}>
        <div style={{ height: '100%', background: colour, transform: `scaleX(${scale})`, transformOrigin: 'left' }} />
      </div>
      <span className="fig" style={{ width: 60, textAlign: 'right', fontSize: 13 }}>{text}</span>
    </div>
  );
}

// A row whose process and scales are those of the last sample is not drawn again.
const AppRow = memo(function AppRow({ p, cpu, mem }: { p: TopProcess; cpu: number; mem: number }) {
  return (
    <tr style={{ height: 40, borderTop: '1px solid var(--line)' }}>
      <td style={{ fontWeight: 700, overflow: 'hidden', textOverflow: 'ellipsis', whiteSpace: 'nowrap', maxWidth: 0 }} title={p.name}>
        {p.name}
      </td>
      <td><Bar pct={(p.cpu_pct / cpu) * 100} colour="var(--accent)" text={`${formatNumber(p.cpu_pct, 1)}%`} /></td>
      <td><Bar pct={(p.mem_mb / mem) * 100} colour="#c026d3" text={memoryText(p.mem_mb)} /></td>
    </tr>
  );
});

export const TopAppsCard = memo(function TopAppsCard() {
  const live = useLiveValue((s) => s.live);
  const top = live?.top ?? [];
  const busy = hog(live);
  const cpu = cpuScale(top);
  const mem = Math.max(512, ...top.map((p) => p.mem_mb));
  return (
    <section className="card stack gap12 live-card" data-card="apps">
      <div className="row gap12">
        <span className="ico-sq" style={{ background: '#7c3aed', color: '#fff', display: 'grid', placeItems: 'center' }}>
          <Icon name="apps" size={16} />
        </span>
        <b className="grow" style={{ fontSize: 18 }}>{translate('ov3.apps')}</b>
        {live && <span className="cap">{translate('ov3.appsCount', { n: String(live.processes) })}</span>}
      </div>
      {live && <StatusLine tone={appsTone(live)} text={busy ? translate('ov3.appsHog', { a: busy.name }) : translate('ov3.appsOk')} />}
      {top.length > 0 ? (
        <table style={{ width: '100%', borderCollapse: 'collapse', tableLayout: 'fixed' }}>
          <thead>
            <tr className="cap" style={{ textAlign: 'left' }}>
              <th>{translate('ov3.appsName')}</th>
              <th style={{ width: '28%' }}>{translate('ov3.cpu')}</th>
              <th style={{ width: '28%' }}>{translate('ov3.ram')}</th>
            </tr>
          </thead>
          <tbody>
            {/* Rows by place, so a new sample rewrites their texts instead of rebuilding the table. */}
            {top.map((p, i) => <AppRow key={i} p={p} cpu={cpu} mem={mem} />)}
          </tbody>
        </table>
      ) : (
        <div className="cap">{translate(live ? 'ov3.appsNone' : 'app.loading')}</div>
      )}
    </section>
  );
});
