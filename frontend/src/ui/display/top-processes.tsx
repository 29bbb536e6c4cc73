import type { LiveStats } from '../../bridge/records';
import { formatNumber, translate } from '../../i18n/translate';
import { InfoCard } from './info-card';

export function memoryText(mb: number): string {
  return mb >= 1024 ? `${formatNumber(mb / 1024, 1)} GB` : `${formatNumber(mb)} MB`;
}

export function cpuScale(top: LiveStats['top']): number {
  return Math.max(5, ...top.map((p) => p.cpu_pct));
}

export function TopProcesses({ live }: { live: LiveStats | null }) {
  if (!live?.top?.length) return null;
  const scale = cpuScale(live.top);
  return (
    <InfoCard icon="apps" title={translate('live.top')}>
      {live.top.map((p, i) => (
        <div key={i} className="row gap8" style={{ fontSize: 13 }}>
          <span style={{ width: 130, flex: 'none', overflow: 'hidden', textOverflow: 'ellipsis', whiteSpace: 'nowrap' }} title={p.name}>
            {p.name}
          </span>
          <div className="grow" style={{ height: 6, borderRadius: 3, background: 'var(--line)', overflow: 'hidden' }}>
            <div style={{ width: `${Math.min(100, (p.cpu_pct / scale) * 100)}%`, height: '100%', background: 'var(--accent)' }} />
          </div>
          <b style={{ width: 52, textAlign: 'right' }}>{formatNumber(p.cpu_pct, 1)}%</b>
          <span className="muted" style={{ width: 64, textAlign: 'right' }}>{memoryText(p.mem_mb)}</span>
        </div>
      ))}
    </InfoCard>
  );
}
