import type { DeepInfo, DeviceInfo } from '../../bridge/records';
import { formatNumber, translate } from '../../i18n/translate';
import { InfoCard } from './info-card';
import { InfoRow } from './info-row';
import { RingGauge } from './ring-gauge';
import { StatusLine } from './status-line';

interface BatteryCardProps {
  device: DeviceInfo | null;
  deep: DeepInfo | null;
  mac: boolean;
}

export function BatteryCard({ device, deep, mac }: BatteryCardProps) {
  if (!device) return null;
  const battery = device.battery;
  if (!battery) {
    return (
      <InfoCard icon="battery" title={translate('item.battery')}>
        <div className="cap">{translate('bat.none')}</div>
      </InfoCard>
    );
  }
  const good = battery.grade === 'good';
  const status = <StatusLine tone={good ? 'ok' : 'warn'} text={translate(`bat.${battery.grade}`)} />;
  return (
    <InfoCard icon="battery" title={translate('item.battery')} right={status}>
      <div className="row gap16">
        <RingGauge value={battery.health_pct} size={92} stroke={9} colour={good ? 'var(--accent)' : 'var(--warn)'}>
          <b style={{ fontSize: 22 }}>{formatNumber(battery.health_pct)}%</b>
        </RingGauge>
        <div className="stack gap4">
          <span className="muted">{translate('bat.realHealth')}</span>
          {battery.os_reported_pct != null && (
            <span>
              {translate('bat.osReports', { os: mac ? 'macOS' : 'Windows' })} <b>{formatNumber(battery.os_reported_pct)}%</b>
            </span>
          )}
          {battery.cycles != null && (
            <span>
              <b>{battery.cycles}</b> {translate('bat.cycles')}
            </span>
          )}
        </div>
      </div>
      <BatteryRows battery={battery} deep={deep} />
    </InfoCard>
  );
}

function BatteryRows({ battery, deep }: { battery: NonNullable<DeviceInfo['battery']>; deep: DeepInfo | null }) {
  const power = deep?.power;
  const charger = power?.charger_connected
    ? [power.charger_watts != null ? `${power.charger_watts}W` : null, translate(power.charging ? 'pw.charging' : 'pw.plugged')]
        .filter(Boolean)
        .join(' · ')
    : null;
  return (
    <>
      {power?.full_mah != null && power.design_mah != null && (
        <InfoRow label={translate('pw.capacity')} value={`${formatNumber(power.full_mah)} / ${formatNumber(power.design_mah)} mAh`} />
      )}
      {battery.design_wh > 0 && (
        <InfoRow label={translate('pw.capacity')} value={`${formatNumber(battery.full_wh, 1)} / ${formatNumber(battery.design_wh, 1)} Wh`} />
      )}
      {power?.voltage_v != null && <InfoRow label={translate('pw.voltage')} value={`${formatNumber(power.voltage_v, 1)} V`} />}
      {charger && <InfoRow label={translate('pw.charger')} value={charger} />}
    </>
  );
}
