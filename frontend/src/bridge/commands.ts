import type { CommandName } from './command-names';
import { hostInvoke, isNative } from './host';
import type {
  AndroidDevice,
  BatterySample,
  BenchmarkResult,
  CableDevice,
  CpuzInfo,
  CrashSummary,
  DeepInfo,
  DeviceInfo,
  FanSpeeds,
  GpuSample,
  HardwareDetails,
  InstalledApp,
  IosDevice,
  LiveStats,
  MachineIds,
  SecurityCheck,
  SoftwareUpdates,
  StartupItem,
  StorageScan,
  UsbSpeed,
  UsbVolume,
  VerifyStatus,
  WinExtra,
} from './records';

type Args = Record<string, unknown>;

async function sampleCall(name: CommandName, args?: Args): Promise<unknown> {
  const { sampleAnswer } = await import('./sample/sample-answers');
  return sampleAnswer(name, args);
}

/** One native command: the host's answer unchanged, or the sample answer outside the window. */
export function call<T>(name: CommandName, args?: Args): Promise<T> {
  return (isNative ? hostInvoke<T>(name, args) : sampleCall(name, args)) as Promise<T>;
}

export const deviceInfo = () => call<DeviceInfo>('device_info');
export const securityChecks = () => call<SecurityCheck[]>('security_checks');
export const hardwareDetails = () => call<HardwareDetails>('hardware_details');
export const deepInfo = () => call<DeepInfo>('deep_info');
export const winExtra = () => call<WinExtra | null>('win_extra');
export const systemCrashes = () => call<CrashSummary>('system_crashes');
export const listApps = () => call<InstalledApp[]>('list_apps');
export const startupItems = () => call<StartupItem[]>('startup_items');
export const softwareUpdates = () => call<SoftwareUpdates>('software_updates');
export const cpuzInfo = () => call<CpuzInfo>('cpuz_info');
export const runBenchmarks = () => call<BenchmarkResult>('run_benchmarks');
export const stressCpu = (secs: number) => call<number[]>('stress_cpu', { secs });
export const storageScan = () => call<StorageScan>('storage_scan');
export const batterySample = () => call<BatterySample | null>('battery_sample');
export const gpuSample = () => call<GpuSample | null>('gpu_sample');
export const fanSpeeds = () => call<FanSpeeds | null>('fan_speeds');
export const thisIds = () => call<MachineIds>('this_ids');
export const fullSerial = () => call<string | null>('full_serial');
export const liveStats = () => call<LiveStats>('live_stats');
export const openSystem = (target: string) => call<boolean>('open_system', { target });
export const revealFile = (path: string) => call<boolean>('reveal_file', { path });
export const shareAirdrop = (url: string) => call<boolean>('share_airdrop', { url });
export const usbList = () => call<UsbVolume[]>('usb_list');
export const usbSpeed = (mount: string) => call<UsbSpeed>('usb_speed', { mount });
export const usbVerifyStart = (mount: string, maxGb: number) => call<boolean>('usb_verify_start', { mount, maxGb });
export const usbVerifyStatus = () => call<VerifyStatus>('usb_verify_status');
export const usbVerifyCancel = () => call<null>('usb_verify_cancel');
export const usbStockFile = () => call<string | null>('usb_stock_file');
export const usbStockAdd = (key: string, header: string, row: string) =>
  call<string | null>('usb_stock_add', { key, header, row });
export const cablePeek = () => call<CableDevice[]>('cable_peek');
export const iosDevices = () => call<IosDevice[]>('ios_devices');
export const androidDevices = () => call<AndroidDevice[]>('android_devices');

/** Never rejects: a failure reads as "did not vibrate". */
export const phoneVibrate = () => call<boolean>('phone_vibrate').catch(() => false);

/** Never rejects: a failure reads as "no keys". */
export const phoneKeys = (action: 'start' | 'poll' | 'stop') =>
  call<string[]>('phone_keys', { action }).catch((): string[] => []);
