import type { DeviceInfo } from '../../bridge/records';
import { isPhoneDevice } from '../../report/phone-device';
import type { Report } from '../../report/report';

type DeviceId = Pick<DeviceInfo, 'platform' | 'model' | 'serial_masked'>;

/** One device whose reports are kept: a computer, phone or headset. */
export interface HistoryDevice {
  key: string;
  label: string;
}

/** Which device a report is of: its platform, model and masked serial together. */
export function deviceKey(d: DeviceId): string {
  return JSON.stringify([d.platform, d.model, d.serial_masked ?? '']);
}

const label = (d: DeviceId) => [d.model, d.serial_masked].filter(Boolean).join(' · ');

/**
 * The devices that have stored reports, this computer first (also without a report of its own),
 * the others by their newest report. Before the computer is known, its newest report stands for it.
 */
export function historyDevices(stored: readonly Report[], device: DeviceInfo | null): HistoryDevice[] {
  const own = device ?? stored.find((r) => r.device && !isPhoneDevice(r.device))?.device ?? null;
  const devices = own ? [own] : [];
  for (const r of stored) if (r.device) devices.push(r.device);
  const seen = new Set<string>();
  const out: HistoryDevice[] = [];
  for (const d of devices) {
    const key = deviceKey(d);
    if (seen.has(key)) continue;
    seen.add(key);
    out.push({ key, label: label(d) });
  }
  return out;
}

export function reportsOf(stored: readonly Report[], key: string | null): Report[] {
  return stored.filter((r) => r.device && deviceKey(r.device) === key);
}
