import type { DeviceInfo, HardwareDetails } from '../../bridge/records';
import { formatNumber, rowText, translate } from '../../i18n/translate';
import { BarMeter } from './bar-meter';
import { InfoCard } from './info-card';
import { InfoRow } from './info-row';
import { StatusLine } from './status-line';

const SHOWN_ELSEWHERE = new Set(['d.diskSize', 'd.diskType', 'd.smart']);

export function DiskCard({ device, details }: { device: DeviceInfo | null; details: HardwareDetails | null }) {
  const disk = device?.disks[0];
  if (!disk) return null;
  const health = details?.disk_health;
  const status = health && health !== 'unknown'
    ? <StatusLine tone={health === 'ok' ? 'ok' : 'warn'} text={`SMART · ${translate(`disk.${health}`)}`} />
    : null;
  const rows = details?.sections.find((s) => s.id === 'storage')?.rows.filter((r) => !SHOWN_ELSEWHERE.has(r.key)) ?? [];
  const hasFree = disk.avail_gb != null;
  const used = disk.total_gb - disk.avail_gb;
  const usedPct = disk.total_gb > 0 ? (used / disk.total_gb) * 100 : 0;
  return (
    <InfoCard icon="disk" title={disk.name || translate('item.disk')} right={status}>
      <div className="row gap8">
        <b style={{ fontSize: 24 }}>{formatNumber(disk.total_gb)} GB</b>
        {disk.kind !== 'unknown' && <span className="chip">{disk.kind.toUpperCase()}</span>}
      </div>
      {hasFree && (
        <>
          <BarMeter value={usedPct} height={10} colour={usedPct > 90 ? 'var(--warn)' : 'var(--accent)'} />
          <div className="cap">{translate('disk.usage', { used: formatNumber(used), free: formatNumber(disk.avail_gb) })}</div>
        </>
      )}
      {rows.map((row, i) => (
        <InfoRow key={`${row.key}-${i}`} label={translate(row.key)} value={rowText(row)} />
      ))}
    </InfoCard>
  );
}
