import { memo } from 'react';
import type { DeviceInfo } from '../../bridge/records';
import { formatNumber, translate } from '../../i18n/translate';
import type { LiveSample } from '../../live/live-history';
import { useLiveValue } from '../../live/live-context';
import { LiveLineChart } from '../../ui/display/live-line-chart';
import type { LiveState } from '../../live/live-store';
import { LiveText } from '../../live/live-text';
import { StatCard } from '../../ui/display/stat-card';
import { memoryShare, memoryTone } from './card-tones';
import { pendingText } from './pending-text';

interface MemoryCardProps {
  device: DeviceInfo | null;
  unread?: boolean;
}

const SERIES = [{ pick: (s: LiveSample) => s.mem, colour: '#c026d3' }];

function shareText({ live }: LiveState): string | null {
  const share = memoryShare(live);
  return share != null ? `${formatNumber(share)}%` : null;
}

function usedText({ live }: LiveState): string | null {
  const share = memoryShare(live);
  return live && share != null ? translate('ov2.memUsed', { u: formatNumber(live.mem_used_gb, 1), p: formatNumber(share) }) : null;
}

// The card is drawn again only when its tone changes, or the first sample comes; the figures and
// the chart follow the samples.
export const MemoryCard = memo(function MemoryCard({ device, unread }: MemoryCardProps) {
  const tone = useLiveValue((s) => memoryTone(memoryShare(s.live)));
  const sampled = useLiveValue((s) => memoryShare(s.live) != null);
  return (
    <StatCard
      testId="ram"
      icon="memory"
      colour="#c026d3"
      label={translate('ov3.ram')}
      big={device ? `${formatNumber(device.ram_gb)} GB` : pendingText(unread)}
      right={<LiveText pick={shareText} />}
      tone={tone}
      status={translate(`ov3.ram.${tone}`)}
      sub={sampled ? <LiveText pick={usedText} /> : null}
    >
      <LiveLineChart series={SERIES} max={100} height={48} />
    </StatCard>
  );
});
