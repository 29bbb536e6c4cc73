import { memo } from 'react';
import type { DeviceInfo } from '../../bridge/records';
import { formatNumber, translate } from '../../i18n/translate';
import { useLiveValue } from '../../live/live-context';
import type { LiveSample } from '../../live/live-history';
import { LiveLineChart } from '../../ui/display/live-line-chart';
import type { LiveState } from '../../live/live-store';
import { LiveText } from '../../live/live-text';
import { StatCard } from '../../ui/display/stat-card';
import { cpuTone } from './card-tones';
import { pendingText } from './pending-text';

interface CpuCardProps {
  device: DeviceInfo | null;
  unread?: boolean;
}

const SERIES = [{ pick: (p: LiveSample) => p.cpu, colour: '#2563eb' }];
const share = ({ live }: LiveState) => (live ? `${formatNumber(live.cpu_pct)}%` : null);

// The card is drawn again only when its tone changes; the figure and the chart follow the samples.
export const CpuCard = memo(function CpuCard({ device, unread }: CpuCardProps) {
  const tone = useLiveValue((s) => cpuTone(s.live?.cpu_pct));
  return (
    <StatCard
      testId="cpu"
      icon="cpu"
      colour="#2563eb"
      label={translate('ov3.cpu')}
      big={device ? device.cpu : pendingText(unread)}
      right={<LiveText pick={share} />}
      tone={tone}
      status={translate(`ov3.cpu.${tone}`)}
      sub={device ? translate('ov2.cores', { n: String(device.cores) }) : null}
    >
      <LiveLineChart series={SERIES} max={100} height={48} />
    </StatCard>
  );
});
