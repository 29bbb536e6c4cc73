import type { DeepInfo, WifiInfo } from '../../bridge/records';
import { translate } from '../../i18n/translate';
import { BarMeter } from './bar-meter';
import { InfoCard } from './info-card';
import { InfoRow } from './info-row';
import { signalGrade } from './signal-grade';
import { wifiText } from './wifi-text';

export function ConnectivityCard({ deep }: { deep: DeepInfo | null }) {
  if (!deep) return null;
  const { wifi, bluetooth, ports } = deep;
  if (!wifi && !bluetooth && ports.length === 0) return null;
  return (
    <InfoCard icon="wifi" title={translate('conn.title')}>
      {wifi && <WifiRows wifi={wifi} />}
      {bluetooth && (
        <InfoRow
          label="Bluetooth"
          strong
          value={
            bluetooth.on
              ? translate('conn.btDevices', { n: String(bluetooth.connected.length) }) +
                (bluetooth.connected.length > 0 ? `: ${bluetooth.connected.join(', ')}` : '')
              : translate('conn.off')
          }
        />
      )}
      {bluetooth?.chipset && <InfoRow label={translate('conn.chip')} value={bluetooth.chipset} />}
      <PortRows ports={deep.ports} />
    </InfoCard>
  );
}

function WifiRows({ wifi }: { wifi: WifiInfo }) {
  const grade = signalGrade(wifi.signal_dbm, wifi.signal_pct);
  const dbm = wifi.signal_dbm;
  const level = dbm != null ? Math.max(0, Math.min(100, (dbm + 90) * 2)) : (wifi.signal_pct ?? 0);
  return (
    <>
      <InfoRow label="Wi-Fi" strong value={wifiText(wifi)} />
      {wifi.connected && grade && (
        <div className="row gap8" style={{ fontSize: 13 }}>
          <span className="muted" style={{ width: 118, flex: 'none' }}>{translate('conn.signal')}</span>
          <div className="grow">
            <BarMeter value={level} colour={grade === 'weak' ? 'var(--warn)' : 'var(--info)'} />
          </div>
          <b>{dbm != null ? `${dbm} dBm` : `${wifi.signal_pct}%`}</b>
        </div>
      )}
      {wifi.connected && wifi.rate_mbps != null && (
        <InfoRow label={translate('conn.linkK')} value={`${wifi.rate_mbps} Mbps${wifi.band ? ` · ${wifi.band}` : ''}`} />
      )}
      {wifi.channel && <InfoRow label={translate('conn.channel')} value={wifi.channel} />}
      {wifi.supported && <InfoRow label={translate('conn.supports')} value={wifi.supported} />}
    </>
  );
}

function PortRows({ ports }: { ports: DeepInfo['ports'] }) {
  if (ports.length === 0) return null;
  const fast = ports.filter((p) => p.speed);
  const devices = ports.flatMap((p) => p.devices);
  if (fast.length === 0) return <InfoRow label={translate('conn.ports')} value={ports.map((p) => p.name).join(', ')} />;
  return (
    <>
      <InfoRow label={translate('conn.ports')} value={`${fast.length} × ${fast[0].speed}`} />
      {devices.length > 0 && <InfoRow label={translate('conn.pluggedK')} value={devices.join(', ')} />}
    </>
  );
}
