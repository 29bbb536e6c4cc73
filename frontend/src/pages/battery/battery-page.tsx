import { translate } from '../../i18n/translate';
import { BatteryCard } from '../../ui/display/battery-card';
import { PageHeader } from '../../ui/display/page-header';
import type { PageProps } from '../page-props';
import { BatteryRuntimeTest } from './battery-runtime-test';

const COLUMNS = { columnCount: 2, columnWidth: 320 } as const;

export function BatteryPage({ device, deep, mac }: Pick<PageProps, 'device' | 'deep' | 'mac'>) {
  return (
    <div className="stack gap16">
      <PageHeader eyebrow={translate('bat.eyebrow')} title={translate('item.battery')} />
      <div className="masonry" style={COLUMNS}>
        <BatteryCard device={device} deep={deep} mac={mac} />
        {device?.battery && <BatteryRuntimeTest />}
      </div>
    </div>
  );
}
