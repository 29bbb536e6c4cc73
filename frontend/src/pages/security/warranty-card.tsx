import { fullSerial } from '../../bridge/commands';
import { openUrl } from '../../bridge/host-calls';
import type { DeviceInfo } from '../../bridge/records';
import { translate } from '../../i18n/translate';
import { copyPending } from '../../ui/clipboard';
import { IconSquare } from '../../ui/display/icon-square';
import { Icon } from '../../ui/icon';
import { useFlash } from '../../ui/use-flash';

const COPIED_MS = 2000;

/** The serial to paste into the maker's warranty lookup, and the lookup itself when the maker is known. */
export function WarrantyCard({ device, link }: { device: DeviceInfo | null; link: string | null }) {
  const [copied, flash] = useFlash(COPIED_MS);
  const copy = () => {
    void copyPending(fullSerial().catch(() => null)).then((ok) => ok && flash());
  };
  return (
    <section className="card row gap16" style={{ flexWrap: 'wrap' }} data-warranty="">
      <IconSquare name="shield" colour="#2563eb" size={40} iconSize={20} radius={10} />
      <div className="stack grow" style={{ minWidth: 200 }}>
        <span style={{ fontWeight: 700 }}>{translate('lw.warranty')}</span>
        <span className="cap">{translate('lw.warrantySub')}</span>
        {device?.serial_masked && <span style={{ fontFamily: 'monospace' }}>Serial: {device.serial_masked}</span>}
      </div>
      {device?.serial_masked && (
        <button type="button" className="btn" onClick={copy} data-copied={copied}>
          <Icon name="copy" size={16} />
          {translate(copied ? 'share.copied' : 'lw.copySerial')}
        </button>
      )}
      {link && (
        <button type="button" className="btn primary" onClick={() => void openUrl(link)}>
          {translate('lw.openWarranty')}
        </button>
      )}
    </section>
  );
}
