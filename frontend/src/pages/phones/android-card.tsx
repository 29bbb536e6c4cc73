import type { AndroidDevice } from '../../bridge/records';
import { formatNumber, translate } from '../../i18n/translate';
import { IdsCard } from '../../stock/ids-card';
import { DeviceHead, WarnCard } from './device-head';
import { DetailList } from './detail-row';
import { HeadsetCard } from './headset-card';
import { storageText } from './storage-text';

function healthText(d: AndroidDevice, h: number | null): string {
  if (h === null) return translate('m.healthNa');
  return d.battery?.health_est ? translate('ic.healthEst', { n: formatNumber(h) }) : translate('ic.healthMaker', { n: formatNumber(h, 1) });
}

function batteryLine(d: AndroidDevice): string | null {
  const b = d.battery;
  if (b?.level_pct == null) return null;
  let text = `${formatNumber(b.level_pct)}%`;
  if (b.charging) text += ` · ${translate('m.charging')}`;
  if (b.temp_c != null) text += ` · ${formatNumber(b.temp_c, 1)}°C`;
  return text;
}

export function AndroidCard({ d, onReport }: { d: AndroidDevice; onReport: () => void }) {
  if (d.status !== 'ok') {
    return <WarnCard title={`Android · ${d.serial}`} text={translate(d.status === 'unauthorized' ? 'ic.unauthorized' : 'ic.error')} />;
  }
  const b = d.battery;
  const h = b?.health_pct ?? null;
  const accounts = d.google_accounts + d.samsung_accounts;
  const controllers = d.vr?.controllers ?? [];
  return (
    <section className="card stack gap12" data-android-card={d.serial}>
      <DeviceHead
        health={h}
        ring={h ?? b?.level_pct ?? 0}
        centre={h === null ? '–' : formatNumber(h)}
        model={d.model_name}
        caption={[d.android, d.security_patch && `${translate('item.patchFull')} ${d.security_patch}`, d.serial_masked && `Serial ${d.serial_masked}`]}
        healthText={healthText(d, h)}
        onReport={onReport}
      />
      {accounts > 0 && (
        <section className="card warn" data-accounts={accounts}>{translate('ic.accounts', { n: formatNumber(accounts) })}</section>
      )}
      <IdsCard ids={d.ids} />
      {controllers.length > 0 && <HeadsetCard list={controllers} />}
      <DetailList rows={[
        [translate('d.batCycles'), b?.cycles != null ? formatNumber(b.cycles) : null],
        [translate('m.design'), b?.design_mah != null ? `${formatNumber(b.design_mah)} mAh` : null],
        [translate('item.battery'), batteryLine(d)],
        ['RAM', d.ram_gb != null ? `${formatNumber(d.ram_gb)} GB` : null],
        [translate('m.storage'), storageText(d.storage_gb, d.storage_free_gb)],
      ]} />
    </section>
  );
}
