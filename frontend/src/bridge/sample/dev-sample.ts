import type {
  BenchmarkResult,
  DeepInfo,
  DeviceInfo,
  HardwareDetails,
  InstalledApp,
  SecurityCheck,
  SoftwareUpdates,
  StartupItem,
  StorageScan,
} from '../records';

// A Mac laptop, so every page can be shown in an ordinary browser.

const GB = 1_000_000_000;
const DAY = 86_400;
const NOW = Math.floor(Date.now() / 1000);

const device: DeviceInfo = {
  platform: 'macos',
  model: 'MacBook Pro 16" (M4 Max, 2024)',
  serial_masked: 'K7QX••••9FH',
  os_name: 'macOS',
  os_version: '15.2 Sequoia',
  cpu: 'Apple M4 Max',
  cores: 16,
  ram_gb: 48,
  disks: [{ name: 'Macintosh HD', mount: '/', total_gb: 994.7, avail_gb: 512.3, kind: 'ssd' }],
  battery: {
    health_pct: 91.4,
    cycles: 143,
    design_wh: 99.6,
    full_wh: 91.0,
    charge_pct: 80,
    os_reported_pct: 93,
    grade: 'good',
  },
};

const security: SecurityCheck[] = [
  { id: 'activation_lock', status: 'off', detail: '', source: 'auto' },
  { id: 'mdm', status: 'not_detected', detail: '', source: 'auto' },
  { id: 'sip', status: 'on', detail: '', source: 'auto' },
  { id: 'filevault', status: 'on', detail: '', source: 'auto' },
  { id: 'firewall', status: 'on', detail: '', source: 'auto' },
  { id: 'gatekeeper', status: 'on', detail: '', source: 'auto' },
  { id: 'autoupdate', status: 'on', detail: '', source: 'auto' },
  { id: 'os', status: 'on', detail: '15.2', source: 'auto' },
];

const details: HardwareDetails = {
  sections: [
    {
      id: 'system',
      rows: [
        { key: 'd.model', value: 'MacBook Pro 16" (M4 Max, 2024)' },
        { key: 'd.modelNumber', value: 'MX2T3' },
        { key: 'd.serial', value: 'K7QX••••9FH' },
        { key: 'd.firmware', value: '11881.61.3' },
      ],
    },
    {
      id: 'cpu',
      rows: [
        { key: 'd.chip', value: 'Apple M4 Max' },
        { key: 'd.cores', value: '12 + 4', fmt: 'fmt.coresPerfEff', args: ['12', '4'] },
      ],
    },
    { id: 'memory', rows: [{ key: 'd.ram', value: '48 GB' }] },
    {
      id: 'gpu',
      rows: [{ key: 'd.gpu', value: 'Apple M4 Max · 40', fmt: 'fmt.gpuCores', args: ['Apple M4 Max', '40'] }],
    },
    {
      id: 'display',
      rows: [{ key: 'd.resolution', value: '3456 × 2234', fmt: 'fmt.displayMain', args: ['3456 × 2234', '120'] }],
    },
    {
      id: 'storage',
      rows: [
        { key: 'd.disk', value: 'APPLE SSD AP1024Z' },
        { key: 'd.diskSize', value: '1 TB' },
        { key: 'd.diskBus', value: 'Apple Fabric' },
        { key: 'd.smart', value: 'Verified' },
      ],
    },
    { id: 'camera', rows: [{ key: 'd.camera', value: '1080p FaceTime HD Camera' }] },
    {
      id: 'audio',
      rows: [
        { key: 'd.mic', value: 'MacBook Pro Microphone' },
        { key: 'd.speaker', value: 'MacBook Pro Speakers' },
      ],
    },
    { id: 'network', rows: [{ key: 'd.wifi', value: 'Wi-Fi 6E (802.11ax)' }] },
  ],
  disk_health: 'ok',
  disk_health_detail: '',
  driver_issues: [],
  has_camera: true,
  has_mic: true,
  has_speaker: true,
};

const deep: DeepInfo = {
  model_name: 'MacBook Pro',
  vendor: 'Apple',
  uptime_secs: 3 * DAY + 5 * 3600 + 12 * 60,
  mem_total_gb: 48,
  mem_used_gb: 31.6,
  swap_used_gb: 0,
  power: {
    charger_connected: true,
    charging: true,
    charger_watts: 140,
    charge_pct: 80,
    full_mah: 7893,
    design_mah: 8636,
    voltage_v: 12.9,
  },
  wifi: {
    connected: true,
    standard: '802.11ax',
    generation: 6,
    band: '5 GHz',
    channel: '149',
    signal_dbm: -54,
    signal_pct: null,
    noise_dbm: -92,
    rate_mbps: 1200,
    supported: '802.11a/b/g/n/ac/ax',
  },
  bluetooth: { on: true, chipset: 'BCM_4388', connected: ['Magic Mouse'], paired: 4 },
  ports: [
    { name: 'Thunderbolt 5 (left, rear)', speed: '120 Gb/s', devices: [] },
    { name: 'Thunderbolt 5 (left, front)', speed: '120 Gb/s', devices: [] },
    { name: 'Thunderbolt 5 (right)', speed: '120 Gb/s', devices: ['USB Drive'] },
  ],
  soldered: true,
  apple_silicon: true,
};

const bench: BenchmarkResult = {
  disk_write_mbs: 6120,
  disk_read_mbs: 6850,
  cpu_single: 3980,
  cpu_multi: 25600,
  threads: 16,
  cpu_sustain_pct: 97,
};

const software: SoftwareUpdates = {
  os_updates: ['macOS Sequoia 15.3'],
  apps: [
    { name: 'Xcode', installed: '16.1', available: '16.2', source: 'appstore' },
    { name: 'Google Chrome', installed: '131.0.6778.86', available: '131.0.6778.140', source: 'brew' },
  ],
  cli_packages: 7,
  sources: ['softwareupdate', 'appstore', 'brew'],
};

const APP_NAMES = [
  'Safari', 'Mail', 'Photos', 'Music', 'Notes', 'Calendar', 'Maps', 'Messages', 'FaceTime', 'Preview',
  'Pages', 'Numbers', 'Keynote', 'GarageBand', 'iMovie', 'Xcode', 'Google Chrome', 'Firefox', 'Slack',
  'Zoom', 'Microsoft Word', 'Microsoft Excel', 'Microsoft PowerPoint', 'Visual Studio Code', 'Spotify',
  'Telegram', 'Zalo', 'VLC', 'The Unarchiver', 'Rectangle', 'Docker', 'Figma', 'Adobe Photoshop 2025',
  'Final Cut Pro', 'Logic Pro', 'Steam',
];

const apps: InstalledApp[] = APP_NAMES.map((name, i) => ({
  id: `com.sample.${name.toLowerCase().replace(/[^a-z0-9]+/g, '-')}`,
  name,
  version: `${1 + (i % 9)}.${i % 4}`,
  publisher: i < 15 || i > 33 ? 'Apple' : null,
  bytes: (40 + ((i * 97) % 900)) * 1_048_576,
  last_used: i % 5 === 4 ? null : NOW - ((i * 13) % 120) * DAY,
  installed: null,
  store: i >= 10 && i < 15,
  system: i < 10,
}));

const STARTUP_NAMES = [
  'Docker', 'Slack', 'Spotify', 'Rectangle', 'Google Updater', 'Zoom', 'Telegram', 'Dropbox',
  'OneDrive', 'Adobe Creative Cloud', 'Steam Helper', 'Logi Options+', 'com.apple.backupd-helper',
];

const startup: StartupItem[] = STARTUP_NAMES.map((name, i) => ({
  name,
  location: i < 8 ? 'Login Items' : '/Library/LaunchAgents',
}));

const scan: StorageScan = {
  total_bytes: 994.7 * GB,
  free_bytes: 512.3 * GB,
  categories: [
    { id: 'apps', bytes: 118.4 * GB, partial: false },
    { id: 'temp', bytes: 6.2 * GB, partial: false },
    { id: 'downloads', bytes: 41.9 * GB, partial: false },
    { id: 'desktop', bytes: 3.1 * GB, partial: false },
    { id: 'documents', bytes: 77.5 * GB, partial: true },
    { id: 'trash', bytes: 2.4 * GB, partial: false },
  ],
  large_files: [
    { path: '/Users/sample/Downloads/Xcode_16.2.xip', name: 'Xcode_16.2.xip', bytes: 3_180_000_000, modified: NOW - 20 * DAY },
    { path: '/Users/sample/Documents/holiday.mov', name: 'holiday.mov', bytes: 2_410_000_000, modified: NOW - 95 * DAY },
    { path: '/Users/sample/Downloads/ubuntu-24.04.iso', name: 'ubuntu-24.04.iso', bytes: 6_100_000_000, modified: NOW - 200 * DAY },
  ].sort((a, b) => b.bytes - a.bytes),
  ms: 1480,
};

export const devSample = { bench, deep, details, device, security, software, storage: { scan, apps, startup } };

export type DevSample = typeof devSample;
