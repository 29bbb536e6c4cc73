import type { DeviceInfo, LiveStats } from '../../bridge/records';
import { formatNumber, translate } from '../../i18n/translate';
import type { LiveSample } from '../../live/live-history';
import { LineChart } from '../../ui/display/line-chart';
import { StatCard } from '../../ui/display/stat-card';
import { memoryShare, memoryTone } from './card-tones';
import { pendingText } from './pending-text';

interface MemoryCardProps {
  device: DeviceInfo | null;
  live: LiveStats | null;
  hist: LiveSample[];
  unread?: boolean;
}

export function MemoryCard({ device, live, hist, unread }: MemoryCardProps) {
  const share = memoryShare(live);
  const tone = memoryTone(share);
  const p = share != null ? formatNumber(share) : null;
  return (
    <StatCard
      testId="ram"
      icon="memory"
      colour="#c026d3"
      label={translate('ov3.ram')}
      big={device ? `${formatNumber(device.ram_gb)} GB` : pendingText(unread)}
      right={p != null ? `${p}%` : null}
      tone={tone}
      status={translate(`ov3.ram.${tone}`)}
      sub={live && p != null ? translate('ov2.memUsed', { u: formatNumber(live.mem_used_gb, 1), p }) : null}
    >
      <LineChart series={[{ values: hist.map((s) => s.mem), colour: '#c026d3' }]} max={100} height={48} />
    </StatCard>
  );
}
