import type { DeviceInfo, InventoryRow, InventorySection } from '../bridge/records';
import { formatNumber } from '../i18n/translate';
import { chipsetName } from './chipset-name';
import { webglRenderer } from './webgl-renderer';

type Pair = [key: string, value: string | null | undefined];

const num = (v: number | null | undefined, digits = 0): string | null =>
  v === null || v === undefined || !Number.isFinite(v) ? null : formatNumber(v, digits);
const withUnit = (v: string | null, unit: string) => (v === null ? null : v + unit);
const prefixed = (mark: string, v: string | null) => (v === null ? null : mark + v);

function screenText(): string | null {
  if (typeof screen === 'undefined' || !screen.width || !screen.height) return null;
  const ratio = window.devicePixelRatio || 1;
  const [short, long] = [Math.min(screen.width, screen.height), Math.max(screen.width, screen.height)];
  return `${Math.round(short * ratio)} × ${Math.round(long * ratio)}`;
}

function batteryPairs(d: DeviceInfo): Pair[] {
  const a = d.android;
  if (d.platform !== 'android' || !a) return [];
  return [
    ['d.batDesign', withUnit(num(a.design_mah), ' mAh')],
    ['d.batFullEst', prefixed('≈', withUnit(num(a.full_mah_est), ' mAh'))],
    ['d.batVoltage', withUnit(num(a.battery_voltage_v, 1), ' V')],
    ['d.batTemp', withUnit(num(a.battery_temp_c, 1), ' °C')],
  ];
}

function section(id: string, pairs: Pair[]): InventorySection | null {
  const rows: InventoryRow[] = pairs
    .filter((p): p is [string, string] => typeof p[1] === 'string' && p[1] !== '')
    .map(([key, value]) => ({ key, value }));
  return rows.length > 0 ? { id, rows } : null;
}

/** The inventory sections of a phone, in the form the specs page shows for a computer. */
export function phoneSpecRows(d: DeviceInfo): InventorySection[] {
  const disk = d.disks[0];
  return [
    section('system', [['d.model', d.model], ['d.securityPatch', d.android?.security_patch]]),
    section('cpu', [['d.chip', d.cpu ? chipsetName(d.cpu) : null], ['d.cores', d.cores ? num(d.cores) : null]]),
    section('memory', [['d.ram', d.ram_gb ? withUnit(num(d.ram_gb), ' GB') : null]]),
    section('gpu', [['d.gpu', webglRenderer()]]),
    section('display', [['d.resolution', screenText()]]),
    section('internal', disk ? [['d.diskSize', withUnit(num(disk.total_gb), ' GB')], ['d.freeSpace', withUnit(num(disk.avail_gb, 1), ' GB')]] : []),
    section('battery', batteryPairs(d)),
  ].filter((s): s is InventorySection => s !== null);
}
