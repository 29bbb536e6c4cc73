import type {
  AndroidDevice,
  CableDevice,
  CpuzInfo,
  CrashSummary,
  IosDevice,
  LiveStats,
  MachineIds,
  UsbVolume,
  VerifyStatus,
} from '../records';

const DAY_MS = 86_400_000;

export function sampleCrashes(now: number): CrashSummary {
  return {
    days: 90,
    ok: true,
    since_ms: null,
    system: 1,
    power: 2,
    hw: 0,
    app: 4,
    recent: [
      { kind: 'crash', at_ms: now - 9 * DAY_MS, detail: '0x0000009f' },
      { kind: 'power', at_ms: now - 20 * DAY_MS, detail: null },
    ],
    top_apps: [{ name: 'Google Chrome', count: 3 }],
  };
}

export const SAMPLE_CPUZ: CpuzInfo = {
  arch: 'arm64',
  vendor: 'Apple',
  cores: 16,
  threads: 16,
  base_mhz: 4510,
  l2_kb: 16384,
  l3_kb: null,
  board_maker: 'Apple Inc.',
  board_model: 'Mac16,5',
  board_version: null,
  ram_type: 'LPDDR5',
  ram_maker: 'Micron',
  ram_speed: 8533,
  ram_slots: null,
  ram_slots_used: null,
  ram_max_gb: 48,
  ram_soldered: true,
  p_cores: 12,
  e_cores: 4,
  max_mhz: 4510,
  e_max_mhz: 2890,
  l1d_kb: 128,
  l1i_kb: 192,
  e_l2_kb: 4096,
};

export const SAMPLE_IDS: MachineIds = {
  bt_mac: 'F4:D4:88:6A:10:2C',
  imei: [],
  model_number: 'MX2T3LL/A',
  serial: 'K7QXJ2M49FH',
  wifi_mac: 'F4:D4:88:6A:0F:91',
};

export const SAMPLE_SERIAL = 'K7QXJ2M49FH';

const random = (min: number, max: number) => Math.round((min + Math.random() * (max - min)) * 10) / 10;

export function sampleLive(): LiveStats {
  return {
    cpu_pct: random(4, 22),
    per_core: Array.from({ length: 16 }, () => Math.round(random(0, 45))),
    mem_used_gb: random(30, 36),
    mem_total_gb: 48,
    swap_used_gb: 0,
    net_down_mbps: random(0, 12),
    net_up_mbps: random(0, 2),
    processes: 800,
    top: [
      { name: 'WindowServer', cpu_pct: random(1, 6), mem_mb: 412 },
      { name: 'Google Chrome', cpu_pct: random(1, 8), mem_mb: 2630 },
      { name: 'Finder', cpu_pct: random(0, 2), mem_mb: 188 },
    ],
  };
}

export const SAMPLE_STICK: UsbVolume = {
  mount: '/Volumes/TARNEL',
  name: 'TARNEL',
  fs: 'exfat',
  total_bytes: 61_530_000_000,
  free_bytes: 58_210_000_000,
  removable: true,
};

export const SAMPLE_VERIFY_DONE: VerifyStatus = {
  running: false,
  mount: SAMPLE_STICK.mount,
  phase: 'done',
  target_bytes: 1e9,
  written_bytes: 1e9,
  verified_bytes: 1e9,
  bad_bytes: 0,
  first_bad_at: null,
  write_mbs: 40,
  read_mbs: 110,
  error: null,
};

export const SAMPLE_STOCK_PATH = '/Volumes/TARNEL/Tarnel-kiem-kho.csv';

export const SAMPLE_HEADSET_PLUG: CableDevice = { id: 'and:quest', kind: 'vr', name: 'Meta Quest 3' };

export const SAMPLE_IPAD: IosDevice = {
  battery: { charging: false, cycles: 212, design_mah: 8160, full_mah: 7390, health_pct: 90.6, level_pct: 64, temp_c: 27.5 },
  detail: '',
  ids: { bt_mac: '3C:A6:F6:21:7B:04', imei: [], model_number: 'MVX23LL/A', serial: 'DMPWK2L47XK', wifi_mac: '3C:A6:F6:21:7B:03' },
  ios: 'iPadOS 18.2',
  model_name: 'iPad Pro 13-inch (M4)',
  name: 'iPad của Lan',
  product_type: 'iPad16,5',
  serial_masked: 'DMPW••••7XK',
  status: 'ok',
  storage_free_gb: 301.2,
  storage_gb: 512.0,
  udid: '00008103-001A2B3C4D5E6F70',
};

const PHONE: AndroidDevice = {
  android: 'Android 16 (API 36)',
  battery: { charging: false, cycles: 318, design_mah: 5000, health_est: true, health_pct: 94, level_pct: 82, status: 'good', temp_c: 31 },
  google_accounts: 1,
  ids: { bt_mac: '', imei: ['356938035643809'], model_number: 'SM-S938B', serial: 'R5CX12AB2LM', wifi_mac: '' },
  model_code: 'SM-S938B',
  model_name: 'Samsung Galaxy S25 Ultra',
  ram_gb: 12,
  samsung_accounts: 0,
  security_patch: '2025-11-01',
  serial: 'R5CX12AB2LM',
  serial_masked: 'R5CX••••2LM',
  status: 'ok',
  storage_free_gb: 171.4,
  storage_gb: 256,
  vr: null,
};

const HEADSET: AndroidDevice = {
  ...PHONE,
  android: 'Horizon OS v77 · Android 14',
  battery: { charging: true, cycles: null, design_mah: 5060, health_est: false, health_pct: null, level_pct: 67, status: 'good', temp_c: 29 },
  google_accounts: 0,
  ids: { bt_mac: '', imei: [], model_number: 'Quest 3', serial: '2G0YC5ZF8J0123', wifi_mac: '' },
  model_code: 'Quest 3',
  model_name: 'Meta Quest 3',
  ram_gb: 8,
  security_patch: '2025-10-05',
  serial: '2G0YC5ZF8J0123',
  serial_masked: '2G0Y••••123',
  storage_free_gb: 88.9,
  storage_gb: 128,
  vr: {
    controllers: [
      { battery_pct: 70, connected: true, firmware: '1.2.3', serial: '1WMHH812345L', side: 'left' },
      { battery_pct: 55, connected: true, firmware: '1.2.3', serial: '1WMHH812345R', side: 'right' },
    ],
    horizon: 'v77',
  },
};

export const SAMPLE_ANDROID: AndroidDevice[] = [PHONE, HEADSET];
