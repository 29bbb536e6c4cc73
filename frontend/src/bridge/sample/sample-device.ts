import type { DeviceInfo } from '../records';
import type { SamplePlatform } from '../query';

const ANDROID: Partial<DeviceInfo> = {
  platform: 'android',
  model: 'Samsung Galaxy S25 Ultra',
  os_name: 'Android',
  os_version: '16',
  cpu: '',
  cores: 8,
  ram_gb: 12,
  disks: [{ name: 'Internal', mount: '/data', total_gb: 256, avail_gb: 171.4, kind: 'ssd' }],
  battery: null,
  android: {
    sdk: 36,
    security_patch: '2025-11-01',
    screen_lock: true,
    battery_level: 82,
    battery_charging: false,
    battery_status: 'good',
    battery_temp_c: 31,
    battery_voltage_v: 4.1,
    design_mah: 5000,
    full_mah_est: 4700,
  },
};

const IPHONE: Partial<DeviceInfo> = {
  platform: 'ios',
  model: 'iPhone 16 Pro',
  os_name: 'iOS',
  os_version: '18.2',
  cpu: '',
  cores: 6,
  ram_gb: 8,
  disks: [{ name: 'Internal', mount: '/', total_gb: 256, avail_gb: 98.6, kind: 'ssd' }],
  battery: null,
};

const IPAD: Partial<DeviceInfo> = {
  ...IPHONE,
  model: 'iPad Pro 13-inch (M4)',
  os_name: 'iPadOS',
  cores: 10,
};

/** The sample device, turned into a phone or tablet when the query asks for one. */
export function sampleDevice(mac: DeviceInfo, platform: SamplePlatform): DeviceInfo {
  if (platform === 'android') return { ...mac, ...ANDROID, serial_masked: 'R5CX••••2LM' };
  if (platform === 'ios') return { ...mac, ...IPHONE, serial_masked: 'F2LZ••••Q1N' };
  if (platform === 'ipad') return { ...mac, ...IPAD, serial_masked: 'DMPW••••7XK' };
  return mac;
}
