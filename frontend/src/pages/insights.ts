import type { DeepInfo, DeviceInfo, HardwareDetails } from '../bridge/records';
import { isPhoneDevice } from '../report/phone-device';

export interface Insight {
  key: string;
  vars?: Record<string, number>;
  tone: 'ok' | 'info' | 'warn';
}

const SWAP_GB = 2;
const FULL_PCT = 10;
const OLD_WIFI = 4;

/** Sticks in use and slots, from the memory row that reads "n of s slots". */
function sticksAndSlots(details: HardwareDetails): [number, number] | null {
  const row = details.sections.find((s) => s.id === 'memory')?.rows.find((r) => r.fmt === 'fmt.sticksSlots');
  const [n, s] = (row?.args ?? []).map(Number);
  return Number.isFinite(n) && Number.isFinite(s) ? [n, s] : null;
}

/** Unscored hints about a computer, in a fixed order; a rule without its input adds nothing. */
export function insightsFor(device: DeviceInfo, details: HardwareDetails | null, deep: DeepInfo | null): Insight[] {
  const found: Insight[] = [];
  const memory = details ? sticksAndSlots(details) : null;
  if (memory && memory[0] !== 0 && memory[1] !== 0) {
    const [n, s] = memory;
    if (s > n) found.push({ key: 'ins.ramFree', vars: { n: s - n, slots: s }, tone: 'ok' });
    if (s === n) found.push({ key: 'ins.ramFull', vars: { slots: s }, tone: 'info' });
  }
  const disk = device.disks[0];
  if (disk?.kind === 'hdd') found.push({ key: 'ins.hdd', tone: 'warn' });
  if (disk && disk.avail_gb != null && disk.total_gb > 0) {
    const pct = Math.round((disk.avail_gb / disk.total_gb) * 100);
    if (pct < FULL_PCT) found.push({ key: 'ins.diskFull', vars: { pct, gb: Math.round(disk.avail_gb) }, tone: 'warn' });
  }
  const phone = isPhoneDevice(device);
  if (!phone && deep && deep.mem_total_gb > 0 && deep.swap_used_gb >= SWAP_GB) {
    found.push({ key: 'ins.swap', vars: { gb: deep.swap_used_gb }, tone: 'info' });
  }
  if (device.battery?.grade === 'replace') found.push({ key: 'ins.battery', tone: 'warn' });
  const generation = deep?.wifi?.generation;
  if (generation != null && generation <= OLD_WIFI) found.push({ key: 'ins.wifiOld', tone: 'info' });
  return found;
}
