// Answers of the native commands, in the fields' own snake_case.

export interface DeviceDisk {
  name: string;
  mount: string;
  total_gb: number;
  avail_gb: number;
  kind: 'ssd' | 'hdd' | 'unknown';
}

export type BatteryGrade = 'good' | 'worn' | 'replace';

export interface DeviceBattery {
  health_pct: number;
  cycles: number | null;
  design_wh: number;
  full_wh: number;
  charge_pct: number;
  os_reported_pct: number | null;
  grade: BatteryGrade;
}

/** Present only on a phone's device record. */
export interface AndroidSummary {
  security_patch: string;
  /** Null when nobody read it (the cable reader cannot). */
  screen_lock: boolean | null;
  sdk?: number | null;
  battery_level?: number | null;
  battery_charging?: boolean | null;
  battery_status?: string | null;
  battery_temp_c?: number | null;
  battery_voltage_v?: number | null;
  design_mah?: number | null;
  full_mah_est?: number | null;
  /** Whether the health figure was estimated from the charge counter rather than given by the maker. */
  battery_health_est?: boolean | null;
}

export interface DeviceInfo {
  /** Empty in the record of a failed read; 'ios' and 'android' come from the phone pages, 'macos' from sample mode. */
  platform: 'windows' | 'macos' | 'ios' | 'android' | '';
  model: string;
  serial_masked: string | null;
  os_name: string;
  os_version: string;
  cpu: string;
  cores: number;
  ram_gb: number;
  disks: DeviceDisk[];
  battery: DeviceBattery | null;
  android?: AndroidSummary;
}

export interface InventoryRow {
  key: string;
  value: string;
  fmt?: string | null;
  args?: string[] | null;
}

export interface InventorySection {
  id: string;
  rows: InventoryRow[];
}

export interface HardwareDetails {
  sections: InventorySection[];
  /** Empty in the record of a failed read. */
  disk_health: 'ok' | 'warn' | 'fail' | 'unknown' | '';
  disk_health_detail: string;
  /** Null, or absent, when the device query failed: no list is no clean list. */
  driver_issues?: string[] | null;
  has_camera: boolean;
  has_mic: boolean;
  has_speaker: boolean;
}

export interface PowerInfo {
  charger_connected: boolean;
  charging: boolean;
  charger_watts: number | null;
  charge_pct: number | null;
  full_mah: number | null;
  design_mah: number | null;
  voltage_v: number | null;
}

export interface WifiInfo {
  connected: boolean;
  standard: string | null;
  generation: number | null;
  band: string | null;
  channel: string | null;
  signal_dbm: number | null;
  signal_pct: number | null;
  noise_dbm: number | null;
  rate_mbps: number | null;
  supported: string | null;
}

export interface BluetoothInfo {
  on: boolean;
  chipset: string | null;
  connected: string[];
  paired: number;
}

export interface PortInfo {
  name: string;
  speed: string | null;
  devices: string[];
}

export interface DeepInfo {
  model_name: string | null;
  vendor: string | null;
  uptime_secs: number;
  mem_total_gb: number;
  mem_used_gb: number;
  swap_used_gb: number;
  power: PowerInfo | null;
  wifi: WifiInfo | null;
  bluetooth: BluetoothInfo | null;
  ports: PortInfo[];
  soldered: boolean;
  apple_silicon: boolean;
}

export interface GpuInfo {
  name: string;
  vram_mb: number | null;
  driver: string | null;
  driver_date: string | null;
  refresh_hz: number | null;
  max_refresh_hz: number | null;
  resolution: string | null;
}

export interface NvidiaInfo {
  name: string;
  temp_c: number | null;
  vram_mb: number | null;
  clock_mhz: number | null;
  util_pct: number | null;
  driver: string | null;
}

export interface RamStick {
  slot: string;
  capacity_gb: number;
  speed: number | null;
  configured: number | null;
  maker: string | null;
  part: string | null;
}

export interface Win11Readiness {
  is_win11: boolean;
  tpm2: boolean;
  secure_boot: boolean | null;
  uefi: boolean;
  cpu_ok: boolean | null;
  ram_ok: boolean;
  disk_ok: boolean;
}

export interface BatteryReport {
  design_mwh: number;
  full_mwh: number;
  cycles: number | null;
  maker: string | null;
  chemistry: string | null;
}

export interface WinExtra {
  gpus: GpuInfo[];
  nvidia: NvidiaInfo | null;
  ram: RamStick[];
  ram_slots: number | null;
  os_name: string;
  os_build: number | null;
  install_date: string | null;
  bios_version: string | null;
  bios_date: string | null;
  bios_maker: string | null;
  win11: Win11Readiness;
  battery: BatteryReport | null;
  power_plan: string | null;
  cpu: string;
}

export interface CpuzInfo {
  /** Empty in the record of a failed read. */
  arch: 'x86_64' | 'arm64' | 'arm' | 'x86' | '';
  vendor: string | null;
  cores: number | null;
  threads: number | null;
  base_mhz: number | null;
  l2_kb: number | null;
  l3_kb: number | null;
  board_maker: string | null;
  board_model: string | null;
  board_version: string | null;
  ram_type: string | null;
  ram_maker: string | null;
  ram_speed: number | null;
  ram_slots: number | null;
  ram_slots_used: number | null;
  ram_max_gb: number | null;
  ram_soldered: boolean;
  p_cores: number | null;
  e_cores: number | null;
  max_mhz: number | null;
  e_max_mhz: number | null;
  l1d_kb: number | null;
  l1i_kb: number | null;
  e_l2_kb: number | null;
}

export interface SecurityCheck {
  id: string;
  status: string;
  detail: string;
  source: string;
}

export interface AppUpdate {
  name: string;
  installed: string;
  available: string;
  source: string;
}

export interface SoftwareUpdates {
  os_updates: string[];
  apps: AppUpdate[];
  cli_packages: number;
  sources: string[];
}

export interface InstalledApp {
  id: string;
  name: string;
  version: string | null;
  publisher: string | null;
  bytes: number | null;
  last_used: number | null;
  installed: string | null;
  store: boolean;
  system: boolean;
}

export interface StartupItem {
  name: string;
  location: string;
}

export interface CrashEvent {
  /** Empty when the event's own kind was missing. */
  kind: 'crash' | 'power' | 'hw' | '';
  at_ms: number;
  detail: string | null;
}

export interface CrashApp {
  name: string;
  count: number;
}

export interface CrashSummary {
  days: number;
  ok: boolean;
  since_ms: number | null;
  system: number;
  power: number | null;
  hw: number | null;
  app: number;
  recent: CrashEvent[];
  top_apps: CrashApp[];
}

export interface StorageCategory {
  id: string;
  bytes: number;
  partial: boolean;
}

export interface LargeFile {
  path: string;
  name: string;
  bytes: number;
  modified: number | null;
}

export interface StorageScan {
  total_bytes: number;
  free_bytes: number;
  categories: StorageCategory[];
  large_files: LargeFile[];
  ms: number;
}

export interface BenchmarkResult {
  disk_write_mbs: number | null;
  disk_read_mbs: number | null;
  cpu_single: number | null;
  cpu_multi: number | null;
  threads: number;
  cpu_sustain_pct: number | null;
}

export interface BatterySample {
  pct: number;
  plugged: boolean;
  watts: number | null;
  full_wh: number | null;
}

export interface GpuSample {
  name: string;
  temp_c: number | null;
  clock_mhz: number | null;
  util_pct: number | null;
}

export interface FanReading {
  rpm: number;
  min: number;
  max: number;
}

export interface FanSpeeds {
  fans: FanReading[];
}

export interface MachineIds {
  bt_mac: string;
  imei: string[];
  model_number: string;
  serial: string;
  wifi_mac: string;
}

export interface TopProcess {
  name: string;
  cpu_pct: number;
  mem_mb: number;
}

export interface LiveStats {
  cpu_pct: number;
  per_core: number[];
  mem_used_gb: number;
  mem_total_gb: number;
  swap_used_gb: number;
  net_down_mbps: number;
  net_up_mbps: number;
  processes: number;
  top: TopProcess[];
}

export interface UsbVolume {
  mount: string;
  name: string;
  fs: string;
  total_bytes: number;
  free_bytes: number;
  removable: boolean;
}

export interface UsbSpeed {
  write_mbs: number | null;
  read_mbs: number | null;
  error: 'not_external' | 'no_space' | 'io' | null;
}

/** Why a run stopped, or where its writing failed; a system text follows the colon. */
export type VerifyError =
  | 'no_space'
  | `write_error_at:${number}`
  | `mkdir:${string}`
  | `open:${string}`
  | `worker:${string}`
  | `thread:${string}`;

export interface VerifyStatus {
  running: boolean;
  mount: string;
  phase: '' | 'write' | 'read' | 'done' | 'cancelled' | 'error';
  target_bytes: number;
  written_bytes: number;
  verified_bytes: number;
  bad_bytes: number;
  first_bad_at: number | null;
  write_mbs: number | null;
  read_mbs: number | null;
  error: VerifyError | null;
}

export interface CableDevice {
  id: string;
  kind: 'ios' | 'android' | 'vr';
  name: string;
}

export interface AndroidBattery {
  charging: boolean;
  cycles: number | null;
  design_mah: number | null;
  health_est: boolean;
  health_pct: number | null;
  level_pct: number | null;
  status: 'good' | 'overheat' | 'dead' | 'over_voltage' | 'failure' | 'cold' | 'unknown';
  temp_c: number | null;
}

export interface HeadsetController {
  battery_pct: number | null;
  connected: boolean;
  firmware: string;
  serial: string;
  side: 'left' | 'right';
}

export interface HeadsetInfo {
  controllers: HeadsetController[];
  horizon: string;
}

export interface AndroidDevice {
  android: string;
  battery: AndroidBattery | null;
  google_accounts: number;
  ids: MachineIds;
  model_code: string;
  model_name: string;
  ram_gb: number | null;
  samsung_accounts: number;
  security_patch: string;
  serial: string;
  serial_masked: string | null;
  /** 'error': the reading ran out of time or its reader failed; the card says the phone could not be read. */
  status: 'ok' | 'unauthorized' | 'offline' | 'no_adb' | 'error';
  storage_free_gb: number | null;
  storage_gb: number | null;
  vr: HeadsetInfo | null;
}

export interface IosBattery {
  charging: boolean;
  cycles: number | null;
  design_mah: number | null;
  full_mah: number | null;
  health_pct: number | null;
  level_pct: number | null;
  temp_c: number | null;
}

export interface IosDevice {
  battery: IosBattery | null;
  detail: string;
  ids: MachineIds;
  ios: string;
  model_name: string;
  name: string;
  product_type: string;
  serial_masked: string | null;
  status: 'ok' | 'locked' | 'error' | 'no_usbmuxd';
  storage_free_gb: number | null;
  storage_gb: number | null;
  udid: string;
}
