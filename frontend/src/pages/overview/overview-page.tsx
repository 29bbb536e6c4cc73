import { useMemo } from 'react';
import { translate } from '../../i18n/translate';
import { isPhoneDevice } from '../../report/phone-device';
import type { PageProps, Unread } from '../page-props';
import { NetworkCard } from '../../speed/network-card';
import { PageHeader } from '../../ui/display/page-header';
import { BatteryStatCard } from './battery-stat-card';
import { CpuCard } from './cpu-card';
import { FanCard } from './fan-card';
import { GraphicsCard } from './graphics-card';
import { liveVerdict } from './live-verdict';
import { MemoryCard } from './memory-card';
import { StorageCard } from './storage-card';
import { TopAppsCard } from './top-apps-card';
import { VerdictCard } from './verdict-card';

type OverviewProps = Pick<
  PageProps,
  'device' | 'deep' | 'details' | 'checks' | 'win' | 'crashes' | 'last' | 'mac' | 'nav' | 'open'
> & { unread?: Unread };

const GRID = { display: 'grid', gridTemplateColumns: 'repeat(auto-fill, minmax(280px, 1fr))', gap: 14 } as const;

// The live figures follow the samples card by card (LiveStoreContext); the page itself is drawn
// again only when the shell's root data changes.
export function OverviewPage(props: OverviewProps) {
  const { device, deep, details, checks, win, crashes, last, unread = {} } = props;
  const eyebrow = [deep?.model_name || device?.model, device?.os_version].filter(Boolean).join(' · ');
  // Scored once per arrival of its data, not on every live sample.
  // A phone's report is no check of this computer.
  const checked = last != null && !isPhoneDevice(last.device);
  // A crash scan still running is no unread crash log.
  const scan = crashes ?? (unread.crashes ? null : undefined);
  const verdict = useMemo(() => liveVerdict({ device, details, checks, win, crashes: scan, checked }), [device, details, checks, win, scan, checked]);
  const fromReport = useMemo(() => (last?.net ? { net: last.net, at: last.createdAt } : null), [last]);
  return (
    <div className="stack" style={{ gap: 18 }}>
      <PageHeader eyebrow={eyebrow} title={translate('ov3.title')} />
      <VerdictCard verdict={verdict} device={device} last={last} nav={props.nav} open={props.open} unread={!!(unread.device || unread.details)} />
      <div style={GRID}>
        <CpuCard device={device} unread={unread.device} />
        <MemoryCard device={device} unread={unread.device} />
        <BatteryStatCard device={device} deep={deep} unread={unread.device} />
        <StorageCard device={device} details={details} unread={unread.device} />
        <GraphicsCard win={win} details={details} mac={props.mac} unread={unread.details} />
        <NetworkCard deep={deep} fromReport={fromReport} />
        <FanCard />
      </div>
      <TopAppsCard />
    </div>
  );
}
