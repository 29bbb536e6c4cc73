import type { IosDevice } from '../../bridge/records';
import { formatNumber, translate } from '../../i18n/translate';
import { IdsCard } from '../../stock/ids-card';
import { DeviceHead, WarnCard } from './device-head';
import { DetailList } from './detail-row';
import { storageText } from './storage-text';

export function IosCard({ d, onReport }: { d: IosDevice; onReport: () => void }) {
  if (d.status !== 'ok') {
    return <WarnCard title={d.model_name || d.udid} text={translate(d.status === 'locked' ? 'ic.locked' : 'ic.error')} />;
  }
  const b = d.battery;
  const h = b?.health_pct ?? null;
  const level = b?.level_pct != null ? `${formatNumber(b.level_pct)}%${b.charging ? ` · ${translate('m.charging')}` : ''}` : null;
  return (
    <section className="card stack gap12" data-ios-card={d.udid}>
      <DeviceHead
        health={h}
        ring={h ?? 0}
        centre={h === null ? '–' : formatNumber(h, 1)}
        model={d.model_name}
        caption={[d.ios, d.name, d.serial_masked && `Serial ${d.serial_masked}`]}
        healthText={h === null ? translate('ic.healthNa') : translate('ic.health', { n: formatNumber(h, 1) })}
        onReport={onReport}
      />
      <IdsCard ids={d.ids} />
      <DetailList rows={[
        [translate('d.batCycles'), b?.cycles != null ? formatNumber(b.cycles) : null],
        [translate('m.design'), b?.design_mah != null ? `${formatNumber(b.design_mah)} mAh` : null],
        [translate('ic.full'), b?.full_mah != null ? `${formatNumber(b.full_mah)} mAh` : null],
        [translate('item.battery'), level],
        [translate('m.storage'), storageText(d.storage_gb, d.storage_free_gb)],
      ]} />
    </section>
  );
}
