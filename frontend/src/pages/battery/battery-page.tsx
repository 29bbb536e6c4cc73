import { translate } from '../../i18n/translate';
import { BatteryCard } from '../../ui/display/battery-card';
import { PageHeader } from '../../ui/display/page-header';
import type { PageProps } from '../page-props';
import { BatteryRuntimeTest } from './battery-runtime-test';

// At most two columns of at least 320 px, each card as tall as its content. A grid rather than
// CSS columns: the cards' painted shadow is positioned outside them and columns split it.
const COLUMNS = {
  display: 'grid',
  gridTemplateColumns: 'repeat(auto-fill, minmax(max(320px, calc(50% - 6px)), 1fr))',
  alignItems: 'start',
  gap: 12,
} as const;

export function BatteryPage({ device, deep, mac }: Pick<PageProps, 'device' | 'deep' | 'mac'>) {
  return (
    <div className="stack gap16">
      <PageHeader eyebrow={translate('bat.eyebrow')} title={translate('item.battery')} />
      <div style={COLUMNS}>
        <BatteryCard device={device} deep={deep} mac={mac} />
        {device?.battery && <BatteryRuntimeTest />}
      </div>
    </div>
  );
}
