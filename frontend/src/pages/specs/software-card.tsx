import type { DeepInfo, DeviceInfo, HardwareDetails, WinExtra } from '../../bridge/records';
import { formatDate, rowText, translate } from '../../i18n/translate';
import { InfoCard } from '../../ui/display/info-card';
import { InfoRow } from '../../ui/display/info-row';

interface SoftwareCardProps {
  device: DeviceInfo;
  deep: DeepInfo | null;
  details: HardwareDetails | null;
  win: WinExtra | null;
  mac: boolean;
  /** Shown in the header while no software check was asked. */
  onCheck: (() => void) | null;
}

const DAY = 86_400;

export function SoftwareCard({ device, deep, details, win, mac, onCheck }: SoftwareCardProps) {
  const firmware = (details?.sections ?? []).flatMap((s) => s.rows).filter((r) => r.key === 'd.firmware');
  const uptime = deep?.uptime_secs ?? 0;
  const button = onCheck && (
    <button type="button" className="btn" style={{ height: 30, fontSize: 13 }} onClick={onCheck} data-check-updates="">
      {translate('det.checkUpdates')}
    </button>
  );
  return (
    <InfoCard icon="info" title={translate('det.software')} right={button}>
      <InfoRow label={translate('det.os')} value={device.os_version} strong />
      {firmware.map((r, i) => (
        <InfoRow key={i} label={translate(r.key)} value={rowText(r)} />
      ))}
      {uptime > 0 && (
        <InfoRow
          label={translate('det.uptime')}
          value={translate('det.uptimeVal', { d: Math.floor(uptime / DAY), h: Math.floor((uptime % DAY) / 3600) })}
        />
      )}
      {!mac && win?.install_date && <InfoRow label={translate('up.installDate')} value={formatDate(win.install_date)} />}
    </InfoCard>
  );
}
