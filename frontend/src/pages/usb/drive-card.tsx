import type { UsbVolume, VerifyStatus } from '../../bridge/records';
import { translate } from '../../i18n/translate';
import { BarMeter } from '../../ui/display/bar-meter';
import { formatBytes } from '../../ui/display/format-bytes';
import { IconSquare } from '../../ui/display/icon-square';
import { SpeedResult } from './speed-result';
import type { SpeedEntry } from './use-usb-drives';
import { UsbVerifyCard } from './usb-verify-card';
import { verifyMinutes } from './verify-figures';

export const DRIVE_COLOUR = '#0891b2';

interface DriveCardProps {
  volume: UsbVolume;
  speed: SpeedEntry | undefined;
  verification: VerifyStatus | null;
  busy: boolean;
  confirming: boolean;
  measure: () => void;
  toggleConfirm: () => void;
  closeConfirm: () => void;
  verify: () => void;
}

const caption = (v: UsbVolume) =>
  [v.mount, v.fs.toUpperCase(), `${translate('usb.claimed')} ${formatBytes(v.total_bytes)}`, `${translate('usb.free')} ${formatBytes(v.free_bytes)}`].join(' · ');

export function DriveCard(p: DriveCardProps) {
  const { volume: v, speed } = p;
  const measuring = speed === 'busy';
  const result = speed && speed !== 'busy' ? speed : null;
  const own = p.verification && p.verification.mount === v.mount ? p.verification : null;
  return (
    <section className="card stack gap12" data-drive={v.mount}>
      <div className="row gap12" style={{ flexWrap: 'wrap' }}>
        <IconSquare name="disk" colour={DRIVE_COLOUR} size={40} iconSize={20} />
        <div className="stack grow" style={{ minWidth: 200 }}>
          <span style={{ fontWeight: 700, fontSize: 16 }} data-drive-title="">{v.name || v.mount}</span>
          <span className="cap">{caption(v)}</span>
        </div>
        <button type="button" className="btn" disabled={measuring || p.busy} onClick={p.measure} data-measure="">
          {measuring && <span className="scan-dot" />}
          {translate(measuring ? 'usb.measuring' : 'usb.speed')}
        </button>
        <button type="button" className="btn primary" disabled={p.busy} onClick={p.toggleConfirm} data-verify="">
          {translate('usb.verify')}
        </button>
      </div>
      <BarMeter value={((v.total_bytes - v.free_bytes) / v.total_bytes) * 100} />
      {result && <SpeedResult speed={result} />}
      {p.confirming && (
        <div className="card warn stack gap8" data-confirm="">
          <span>{translate('usb.confirm', { free: formatBytes(v.free_bytes), m: String(verifyMinutes(v.free_bytes, result)) })}</span>
          <div className="row gap8">
            <button type="button" className="btn" onClick={p.closeConfirm}>
              {translate('pro.cancel')}
            </button>
            <button type="button" className="btn primary" disabled={p.busy} onClick={p.verify} data-start="">
              {translate('usb.doVerify')}
            </button>
          </div>
        </div>
      )}
      {own && <UsbVerifyCard status={own} />}
    </section>
  );
}
