import type { DeviceInfo, HardwareDetails, InventoryRow, InventorySection } from '../bridge/records';
import { formatNumber, translate } from '../i18n/translate';

function batteryRows(device: DeviceInfo | null | undefined): InventoryRow[] {
  const battery = device?.battery;
  const level = device?.android?.battery_level;
  // A phone whose health cannot be read still has a battery, and its charge was read.
  if (!battery && device?.android) {
    const charge = level != null ? [{ key: 'item.battery', value: translate('m.level', { n: formatNumber(level) }) }] : [];
    return [...charge, { key: 'd.batHealth', value: translate('m.healthNaShort') }];
  }
  if (!battery) return [{ key: 'item.battery', value: translate('bat.none') }];
  const rows: InventoryRow[] = [
    { key: 'd.batHealth', value: `${formatNumber(battery.health_pct, 1)}% · ${translate(`bat.${battery.grade}`)}` },
  ];
  if (battery.os_reported_pct != null) {
    const os = device.platform === 'macos' ? 'macOS' : 'Windows';
    rows.push({ key: 'd.batOs', value: `${os} ${formatNumber(battery.os_reported_pct)}%` });
  }
  if (battery.cycles != null) rows.push({ key: 'd.batCycles', value: formatNumber(battery.cycles) });
  return rows;
}

/** The inventory sections with the battery's own section right after storage (or last). */
export function batterySection(
  device: DeviceInfo | null | undefined,
  details: HardwareDetails | null | undefined,
): InventorySection[] {
  const sections = [...(details?.sections ?? [])];
  const battery: InventorySection = { id: 'battery', rows: batteryRows(device) };
  const storage = sections.findIndex((s) => s.id === 'storage');
  sections.splice(storage < 0 ? sections.length : storage + 1, 0, battery);
  return sections;
}
