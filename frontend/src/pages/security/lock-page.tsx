import { mayBeWindows } from '../../bridge/device-system';
import type { DeepInfo, DeviceInfo, SecurityCheck, WinExtra } from '../../bridge/records';
import { translate } from '../../i18n/translate';
import { PageHeader } from '../../ui/display/page-header';
import { warrantyLink } from '../warranty-link';
import { BitLockerCard, MdmCard } from './lock-cards';
import { TipsCard } from './tips-card';
import { UsedSignsCard } from './used-signs-card';
import { WarrantyCard } from './warranty-card';

interface LockPageProps {
  checks: SecurityCheck[] | null;
  device: DeviceInfo | null;
  deep: DeepInfo | null;
  win: WinExtra | null;
  mac: boolean;
}

const GRID = { display: 'grid', gridTemplateColumns: 'minmax(320px, 2fr) minmax(240px, 1fr)', gap: 14 } as const;

/** Company management, encryption, warranty and signs of use: what a buyer asks first. Only reads. */
export function LockPage({ checks, device, deep, win, mac }: LockPageProps) {
  return (
    <div className="stack gap16">
      <PageHeader eyebrow={translate('lw.eyebrow')} title={translate('nav.lock')} />
      <div style={GRID}>
        <MdmCard checks={checks} />
        <BitLockerCard checks={checks} mac={mac} windows={mayBeWindows(device)} />
      </div>
      <WarrantyCard device={device} link={warrantyLink(deep?.vendor, mac)} />
      {win && <UsedSignsCard win={win} />}
      <TipsCard windows={mayBeWindows(device)} />
    </div>
  );
}
