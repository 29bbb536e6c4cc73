import type { DeviceInfo, MachineIds } from '../../bridge/records';
import { formatNumber, translate } from '../../i18n/translate';
import type { NewStockEntry } from '../../stock/stock-entry';

export function computerEntry(device: DeviceInfo, ids: MachineIds): NewStockEntry {
  return {
    model: device.model,
    os: `${device.os_name} ${device.os_version}`.trim(),
    storage_gb: device.disks[0]?.total_gb ?? null,
    battery_pct: device.battery?.health_pct ?? null,
    ids,
  };
}

/** System, processor, memory, first disk and battery health, as one line. */
export function computerCaption(device: DeviceInfo): string {
  const disk = device.disks[0];
  return [
    `${device.os_name} ${device.os_version}`.trim(),
    device.cpu,
    device.ram_gb ? `RAM ${formatNumber(device.ram_gb)} GB` : '',
    disk ? `${formatNumber(disk.total_gb, 1)} GB` : '',
    device.battery ? `${translate('item.battery')} ${formatNumber(device.battery.health_pct, 1)}%` : '',
  ]
    .filter((part) => part !== '')
    .join(' · ');
}

/** The last `n` segments of a path, split at either slash, joined by "/". */
export function pathTail(path: string, n: number): string {
  return path.split(/[\\/]/).filter(Boolean).slice(-n).join('/');
}
