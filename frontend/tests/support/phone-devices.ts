import type { AndroidDevice, IosDevice, MachineIds } from '../../src/bridge/records';

const ids = (over: Partial<MachineIds> = {}): MachineIds => ({ serial: '', imei: [], wifi_mac: '', bt_mac: '', model_number: '', ...over });

export function iphone(over: Partial<IosDevice> = {}): IosDevice {
  return {
    battery: { charging: true, cycles: 412, design_mah: 3279, full_mah: 2799, health_pct: 85.4, level_pct: 64, temp_c: 30.1 },
    detail: '', ids: ids({ serial: 'F2LXK0ABCDEF', imei: ['356789104512345'], model_number: 'MQ8P3' }),
    ios: 'iOS 17.5.1', model_name: 'iPhone 14 Pro', name: "An's iPhone", product_type: 'iPhone15,2',
    serial_masked: 'F2LX••••DEF', status: 'ok', storage_free_gb: 41.26, storage_gb: 128, udid: '00008120-001A2B3C4D5E',
    ...over,
  };
}

export function pixel(over: Partial<AndroidDevice> = {}): AndroidDevice {
  return {
    android: '14', battery: { charging: false, cycles: 301, design_mah: 4355, health_est: false, health_pct: 86.4, level_pct: 61, status: 'good', temp_c: 29.5 },
    google_accounts: 0, ids: ids({ serial: '1A2B3C4D', imei: ['353535353535353'] }), model_code: 'shiba', model_name: 'Pixel 8',
    ram_gb: 8, samsung_accounts: 0, security_patch: '2025-11-05', serial: '1A2B3C4D', serial_masked: '1A2B••••C4D',
    status: 'ok', storage_free_gb: 80.5, storage_gb: 128, vr: null, ...over,
  };
}

export function quest(over: Partial<AndroidDevice> = {}): AndroidDevice {
  return pixel({
    android: '12', model_name: 'Meta Quest 3', model_code: 'eureka', serial: '2G0YC5ZF9B', security_patch: '',
    ids: ids({ serial: '2G0YC5ZF9B' }),
    battery: { charging: false, cycles: null, design_mah: null, health_est: false, health_pct: null, level_pct: 77, status: 'unknown', temp_c: null },
    vr: { horizon: 'v69', controllers: [
      { side: 'left', serial: '1WMHH0A1B2', battery_pct: 80, connected: true, firmware: '1.2.3' },
      { side: 'right', serial: '', battery_pct: 40, connected: false, firmware: '' },
    ] },
    ...over,
  });
}
