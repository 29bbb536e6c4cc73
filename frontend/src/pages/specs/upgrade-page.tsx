import { useContext } from 'react';
import type { DeepInfo, DeviceInfo, HardwareDetails, WinExtra } from '../../bridge/records';
import { ramFacts, type RamFacts } from '../../hardware/ram-facts';
import { win11Ready } from '../../hardware/win11-ready';
import { formatNumber, translate } from '../../i18n/translate';
import { compactContext } from '../../ui/display/compact-context';
import { InfoCard } from '../../ui/display/info-card';
import { InfoRow } from '../../ui/display/info-row';
import { PageHeader } from '../../ui/display/page-header';
import { LoadingCard } from '../../ui/display/waiting-card';
import type { Unread } from '../page-props';
import { InsightsCard } from './insights-card';
import { RamCard } from './ram-card';
import { ReadinessRow } from './readiness-row';
import { SUMMARY_GRID, SummaryCard, TWO_COLUMNS } from './summary-card';

interface UpgradePageProps {
  win: WinExtra | null;
  device: DeviceInfo | null;
  deep: DeepInfo | null;
  details: HardwareDetails | null;
  mac: boolean;
  unread?: Unread;
}

function channelNote(f: RamFacts): string {
  if (f.dual) return ` · ${translate('up.dual')}`;
  return f.modules === 1 ? ` · ${translate('up.single')}` : '';
}

function Summaries({ win, facts }: { win: WinExtra; facts: RamFacts }) {
  const ready = win11Ready(win.win11);
  const w11 = win.win11.is_win11 ? 'up.isWin11' : ready ? 'up.canWin11' : 'up.noWin11';
  const slots = facts.free > 0 ? translate('up.freeSlots', { n: facts.free }) : translate('up.noFreeSlot');
  return (
    <div style={SUMMARY_GRID}>
      <SummaryCard id="ram" label="RAM" value={translate('up.sticks', { n: facts.modules, slots: facts.slots })}
        sub={slots + channelNote(facts)} />
      <SummaryCard id="original" label={translate('up.original')} warn={facts.mixed}
        value={translate(facts.mixed ? 'up.mixed' : 'up.matched')} colour={facts.mixed ? 'var(--warn)' : 'var(--accent)'}
        sub={translate(facts.mixed ? 'up.mixedSub' : 'up.matchedSub')} />
      <SummaryCard id="win11" label="Windows 11" value={translate(w11)} sub={win.os_name}
        colour={win.win11.is_win11 || ready ? 'var(--accent)' : 'var(--warn)'} />
    </div>
  );
}

function ReadinessCard({ win }: { win: WinExtra }) {
  const w = win.win11;
  const cpu = win.cpu.replace(/\((R|TM)\)/gi, '');
  return (
    <InfoCard icon="shield" title={translate('up.w11Title')} colour="#2563eb">
      <ReadinessRow ok={w.tpm2} label="TPM 2.0" />
      <ReadinessRow ok={w.secure_boot} label="Secure Boot" />
      <ReadinessRow ok={w.uefi} label="UEFI" />
      <ReadinessRow ok={w.cpu_ok} label={`CPU · ${cpu}`} />
      <ReadinessRow ok={w.ram_ok} label="RAM ≥ 4 GB" />
      <ReadinessRow ok={w.disk_ok} label={translate('up.disk64')} />
    </InfoCard>
  );
}

function BiosCard({ win }: { win: WinExtra }) {
  return (
    <InfoCard icon="cpu" title="BIOS" colour="#475569">
      {win.bios_maker && <InfoRow label={translate('up.biosMaker')} value={win.bios_maker} />}
      {win.bios_version && <InfoRow label={translate('up.biosVer')} value={win.bios_version} />}
      {win.bios_date && <InfoRow label={translate('up.biosDate')} value={win.bios_date} />}
      <div className="cap">{translate('up.biosNote')}</div>
    </InfoCard>
  );
}

export function UpgradePage({ win, device, deep, details, unread }: UpgradePageProps) {
  const compact = useContext(compactContext);
  if (!win) return <LoadingCard unread={unread?.win} />;
  const facts = ramFacts(win.ram, win.ram_slots);
  const plan = win.power_plan ? [translate('up.plan', { p: win.power_plan })] : [];
  return (
    <div className="stack gap16">
      <PageHeader eyebrow={`${win.cpu} · ${formatNumber(device?.ram_gb ?? 0)} GB`} title={translate('nav.upgradeWin')} />
      <Summaries win={win} facts={facts} />
      <div className="masonry" style={TWO_COLUMNS}>
        <RamCard ram={win.ram} free={facts.free} />
        <ReadinessCard win={win} />
        <BiosCard win={win} />
        {!compact && device && <InsightsCard device={device} details={details} deep={deep} more={plan} />}
      </div>
    </div>
  );
}
