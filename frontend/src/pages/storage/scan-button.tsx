import type { StorageScan } from '../../bridge/records';
import { translate } from '../../i18n/translate';
import { runScan } from './scan-run';

interface ScanButtonProps {
  scan: StorageScan | null;
  setScan: (scan: StorageScan | null) => void;
  busy: boolean;
  setBusy: (busy: boolean) => void;
}

export function ScanButton({ scan, setScan, busy, setBusy }: ScanButtonProps) {
  const press = async () => {
    setBusy(true);
    setScan(await runScan());
    setBusy(false);
  };
  return (
    <button type="button" className="btn primary" disabled={busy} onClick={press} data-scan="">
      {busy && <span className="scan-dot" style={{ background: '#fff' }} />}
      {translate(busy ? 'sto.scanning' : scan ? 'sto.rescan' : 'sto.scan')}
    </button>
  );
}
