import type { UsbSpeed } from '../../bridge/records';
import { formatNumber, translate } from '../../i18n/translate';
import { usbClass } from './usb-class';
import { ErrorLine } from '../../ui/display/error-line';

const FIGURE = { fontWeight: 700, fontSize: 22 } as const;

function Figure({ label, mbs }: { label: string; mbs: number | null }) {
  return (
    <div className="stack">
      <span className="cap">{translate(label)}</span>
      <span style={FIGURE}>{formatNumber(mbs ?? 0)} MB/s</span>
    </div>
  );
}

export function SpeedResult({ speed }: { speed: UsbSpeed }) {
  if (speed.error) {
    return (
      <ErrorLine data-speed-error={speed.error}>{translate(`usb.err.${speed.error}`)}</ErrorLine>
    );
  }
  return (
    <div className="stack gap8" data-speed="">
      <div className="row gap16" style={{ flexWrap: 'wrap' }}>
        <Figure label="perf.diskWrite" mbs={speed.write_mbs} />
        <Figure label="perf.diskRead" mbs={speed.read_mbs} />
      </div>
      <span data-class="">{translate(usbClass(speed.read_mbs ?? 0))}</span>
    </div>
  );
}
