import { memo } from 'react';
import type { DeepInfo, DeviceInfo } from '../../bridge/records';
import { formatNumber, translate } from '../../i18n/translate';
import { BarMeter } from '../../ui/display/bar-meter';
import { StatCard } from '../../ui/display/stat-card';
import { toneColour } from '../../ui/display/status-line';
import { batteryTone } from './card-tones';

export const BatteryStatCard = memo(function BatteryStatCard({ device, deep }: { device: DeviceInfo | null; deep: DeepInfo | null }) {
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
      big={!device ? '…' : battery ? `${formatNumber(battery.health_pct)}%` : translate('bat.none')}
      tone={device ? tone : null}
      status={device ? translate(battery ? `ov3.bat.${battery.grade}` : 'ov3.bat.none') : null}
      sub={sub.filter(Boolean).join(' · ') || null}
    >
      {battery && <BarMeter value={battery.health_pct} colour={toneColour(tone)} />}
    </StatCard>
  );
});
