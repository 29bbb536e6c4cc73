import type { DeviceInfo, MachineIds } from '../../bridge/records';
import { translate } from '../../i18n/translate';
import type { NewStockEntry } from '../../stock/stock-entry';

/** The system's name and version; a version that already carries the name ("Windows 11 Pro") stands alone. */
export function osLine(device: Pick<DeviceInfo, 'os_name' | 'os_version'>): string {
  const name = device.os_name.trim();
  const version = device.os_version.trim();
  if (name && (version === name || version.startsWith(`${name} `))) return version;
  return `${name} ${version}`.trim();
}

export function computerEntry(device: DeviceInfo, ids: MachineIds): NewStockEntry {
  return {
    model: device.model,
    os: osLine(device),
    storage_gb: device.disks[0]?.total_gb ?? null,
    battery_pct: device.battery?.health_pct ?? null,
    ids,
  };
}

/** System, processor, memory, first disk and battery health, as one line. */
export function computerCaption(device: DeviceInfo): string {
  const disk = device.disks[0];
  return [
    osLine(device),
    device.cpu,
    device.ram_gb ? `RAM ${Math.round(device.ram_gb)} GB` : '',
    disk ? `${disk.total_gb} GB` : '',
    device.battery ? `${translate('item.battery')} ${device.battery.health_pct}%` : '',
  ]
    .filter((part) => part !== '')
    .join(' · ');
}

/** The last `n` segments of a path, split at either slash, joined by "/". */
export function pathTail(path: string, n: number): string {
  return path.split(/[\\/]/).filter(Boolean).slice(-n).join('/');
}
