import { memo } from 'react';
import type { DeepInfo, DeviceInfo } from '../../bridge/records';
import { formatNumber, translate } from '../../i18n/translate';
import { BarMeter } from '../../ui/display/bar-meter';
import { StatCard } from '../../ui/display/stat-card';
import { toneColour } from '../../ui/display/status-line';
import { batteryTone } from './card-tones';
import { pendingText } from './pending-text';

interface BatteryStatCardProps {
  device: DeviceInfo | null;
  deep: DeepInfo | null;
  unread?: boolean;
}

export const BatteryStatCard = memo(function BatteryStatCard({ device, deep, unread }: BatteryStatCardProps) {
  const battery = device?.battery ?? null;
  const tone = batteryTone(battery?.grade);
  const charging = deep?.power?.charging ? translate('pw.charging') : null;
  const sub = battery
    ? [translate('bat.realHealth'), battery.cycles != null ? `${battery.cycles} ${translate('bat.cycles')}` : null, charging]
    : [charging];
  return (
    <StatCard
      testId="battery"
      icon="battery"
      colour="#22c55e"
      label={translate('item.battery')}
      big={!device ? pendingText(unread) : battery ? `${formatNumber(battery.health_pct)}%` : translate('bat.none')}
      tone={device ? tone : null}
      status={device ? translate(battery ? `ov3.bat.${battery.grade}` : 'ov3.bat.none') : null}
      sub={sub.filter(Boolean).join(' · ') || null}
    >
      {battery && <BarMeter value={battery.health_pct} colour={toneColour(tone)} />}
    </StatCard>
  );
});
