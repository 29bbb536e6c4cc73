import { useEffect, useState } from 'react';
import { cpuzInfo, softwareUpdates } from '../../bridge/commands';
import { isWindowsDevice } from '../../bridge/device-system';
import type { CpuzInfo, DeepInfo, DeviceInfo, HardwareDetails, SoftwareUpdates, WinExtra } from '../../bridge/records';
import type { Unread } from '../page-props';
import { cpuBoardRows, type SpecRow } from '../../hardware/cpu-board-rows';
import { phoneSpecRows } from '../../hardware/phone-spec-rows';
import { translate } from '../../i18n/translate';
import { SoftwarePanel } from '../software-panel';
import { ConnectivityCard } from '../../ui/display/connectivity-card';
import { PageHeader } from '../../ui/display/page-header';
import { UnreadCard } from '../../ui/display/unread-card';
import { WaitingCard } from '../../ui/display/waiting-card';
import { InsightsCard } from './insights-card';
import { SectionCard, shownRows } from './section-card';
import { SoftwareCard } from './software-card';
import { isPhoneDevice } from '../../report/phone-device';

interface SpecsPageProps {
  device: DeviceInfo | null;
  deep: DeepInfo | null;
  details: HardwareDetails | null;
  win: WinExtra | null;
  mac: boolean;
  unread?: Unread;
}

type SoftwareCheck = 'idle' | 'asking' | SoftwareUpdates;

function useCpuz(): CpuzInfo | null {
  const [cpuz, setCpuz] = useState<CpuzInfo | null>(null);
  useEffect(() => {
    let live = true;
    // A failure leaves the processor, memory and board rows out.
    cpuzInfo().then(
      (c) => {
        if (live) setCpuz(c);
      },
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, []);
  return cpuz;
}

export function SpecsPage({ device, deep, details, win, mac, unread }: SpecsPageProps) {
  const cpuz = useCpuz();
  const [software, setSoftware] = useState<SoftwareCheck>('idle');
  const phone = isPhoneDevice(device);
  const sections = (phone && device ? phoneSpecRows(device) : (details?.sections ?? []))
    .filter((s) => !(s.id === 'network' && deep))
    .filter((s) => shownRows(s).length > 0);
  const extra = cpuz ? cpuBoardRows(cpuz) : null;
  const extraFor = (id: string): SpecRow[] => (extra && (id === 'cpu' || id === 'memory' || id === 'system') ? extra[id] : []);
  const check = async () => {
    setSoftware('asking');
    try {
      setSoftware((await softwareUpdates()) ?? 'idle');
    } catch {
      setSoftware('idle');
    }
  };
  return (
    <div className="stack gap16">
      <PageHeader eyebrow={translate('det.sub')} title={translate('det.title')} />
      {!phone && unread?.details && <UnreadCard />}
      {!phone && !details && !unread?.details && <WaitingCard>{translate('home.readingSpecs')}</WaitingCard>}
      <div className="masonry">
        {device && (
          <SoftwareCard device={device} deep={deep} details={details} win={win} mac={mac} onCheck={software === 'idle' ? check : null} />
        )}
        {sections.map((s) => (
          <SectionCard key={s.id} section={s} extra={extraFor(s.id)} />
        ))}
        <ConnectivityCard deep={deep} />
        {device && <InsightsCard device={device} details={details} deep={deep} />}
      </div>
      {software === 'asking' && <WaitingCard>{translate('sw.checking')}</WaitingCard>}
      {typeof software === 'object' && <SoftwarePanel updates={software} mac={mac} windows={isWindowsDevice(device)} />}
    </div>
  );
}
