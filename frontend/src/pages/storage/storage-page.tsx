import { openSystem } from '../../bridge/commands';
import { offersSystemPlace } from '../../bridge/system-places';
import type { DeviceInfo, HardwareDetails, StorageScan } from '../../bridge/records';
import { translate } from '../../i18n/translate';
import { DiskCard } from '../../ui/display/disk-card';
import { formatBytes } from '../../ui/display/format-bytes';
import { PageHeader } from '../../ui/display/page-header';
import { Icon } from '../../ui/icon';
import { ScanButton } from './scan-button';
import { useScanBusy } from './use-scan-busy';
import { UsageCard } from './usage-card';

interface StoragePageProps {
  scan: StorageScan | null;
  setScan: (scan: StorageScan | null) => void;
  device: DeviceInfo | null;
  details: HardwareDetails | null;
}

const GRID = { display: 'grid', gridTemplateColumns: 'minmax(320px, 2fr) minmax(260px, 1fr)', gap: 14 } as const;
const FLOW = { columnCount: 2, columnWidth: 320, columnGap: 14 } as const;

// The answer says only whether a window opened; nothing here depends on it.
const open = (target: 'storage' | 'trash') => void openSystem(target).catch(() => false);

export function StoragePage({ scan, setScan, device, details }: StoragePageProps) {
  const [busy, setBusy] = useScanBusy();
  const eyebrow = scan
    ? translate('sto.diskSub', {
        used: formatBytes(scan.total_bytes - scan.free_bytes),
        total: formatBytes(scan.total_bytes),
        free: formatBytes(scan.free_bytes),
      })
    : undefined;
  return (
    <div className="stack gap16">
      <PageHeader
        eyebrow={eyebrow}
        title={translate('sto.title')}
        right={<ScanButton scan={scan} setScan={setScan} busy={busy} setBusy={setBusy} />}
      />
      <div style={FLOW}>
        <div style={{ breakInside: 'avoid' }}>
          <DiskCard device={device} details={details} />
        </div>
      </div>
      <div style={GRID}>
        <UsageCard scan={scan} busy={busy} />
        <section className="card stack gap8" style={{ alignSelf: 'start' }} data-card="tools">
          <span style={{ fontWeight: 600 }}>{translate('sto.tools')}</span>
          {offersSystemPlace('storage') && (
            <button type="button" className="btn block" onClick={() => open('storage')} data-open="storage">
              {translate('sto.openWin')}
            </button>
          )}
          <button type="button" className="btn block" onClick={() => open('trash')} data-open="trash">
            <Icon name="trash" size={16} />
            {translate('sto.openTrash')}
          </button>
        </section>
      </div>
      <div className="card soft row gap8" data-note="safe">
        <Icon name="lock" size={18} />
        <span>{translate('sto.safe')}</span>
      </div>
    </div>
  );
}
