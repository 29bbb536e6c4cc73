import type { DeviceInfo, LiveStats } from '../../bridge/records';
import { formatNumber, translate } from '../../i18n/translate';
import type { LiveSample } from '../../live/live-history';
import { LineChart } from '../../ui/display/line-chart';
import { StatCard } from '../../ui/display/stat-card';
import { cpuTone } from './card-tones';
import { pendingText } from './pending-text';

interface CpuCardProps {
  device: DeviceInfo | null;
  live: LiveStats | null;
  hist: LiveSample[];
  unread?: boolean;
}

export function CpuCard({ device, live, hist, unread }: CpuCardProps) {
  const tone = cpuTone(live?.cpu_pct);
  return (
    <StatCard
      testId="cpu"
      icon="cpu"
      colour="#2563eb"
      label={translate('ov3.cpu')}
      big={device ? device.cpu : pendingText(unread)}
      right={live ? `${formatNumber(live.cpu_pct)}%` : null}
      tone={tone}
      status={translate(`ov3.cpu.${tone}`)}
      sub={device ? translate('ov2.cores', { n: String(device.cores) }) : null}
    >
      <LineChart series={[{ values: hist.map((p) => p.cpu), colour: '#2563eb' }]} max={100} height={48} />
    </StatCard>
  );
}
