import { memo } from 'react';
import type { DeviceDisk, DeviceInfo, HardwareDetails } from '../../bridge/records';
import { translate } from '../../i18n/translate';
import { BarMeter } from '../../ui/display/bar-meter';
import { formatBytes } from '../../ui/display/format-bytes';
import { StatCard } from '../../ui/display/stat-card';
import { toneColour } from '../../ui/display/status-line';
import { storageTone } from './card-tones';
import { pendingText } from './pending-text';

interface StorageCardProps {
  device: DeviceInfo | null;
  details: HardwareDetails | null;
  unread?: boolean;
}

// Windows cannot always tell a drive's kind (a virtual or RAID disk); then it goes unsaid.
const kindText = (kind: DeviceDisk['kind']) => (kind === 'unknown' ? '' : `${kind.toUpperCase()} `);

export const StorageCard = memo(function StorageCard({ device, details, unread }: StorageCardProps) {
  const disk = device?.disks[0];
  const health = details?.disk_health;
  const tone = storageTone(disk, health);
  const hasFree = disk != null && disk.avail_gb != null;
  const freePct = hasFree && disk.total_gb > 0 ? (disk.avail_gb / disk.total_gb) * 100 : 0;
  const smart = health && health !== 'unknown' ? ` · SMART ${translate(`disk.${health}`)}` : '';
  // Until the inventory answers, its health is neither known nor unreadable.
  const shown = disk != null && (tone !== 'na' || details !== null || unread);
  return (
    <StatCard
      testId="disk"
      icon="disk"
      colour="#0d9488"
      label={translate('ov3.disk')}
      big={hasFree ? translate('ov3.diskFree', { n: formatBytes(disk.avail_gb * 1e9) }) : pendingText(unread || device !== null)}
      tone={shown ? tone : null}
      status={shown ? translate(`ov3.disk.${tone}`) : null}
      sub={disk ? `${kindText(disk.kind)}${formatBytes(disk.total_gb * 1e9)}${smart}` : null}
    >
      {hasFree && <BarMeter value={100 - freePct} colour={toneColour(tone)} />}
    </StatCard>
  );
});
