import type { DeviceInfo } from './records';

/** Advice naming Windows' own tools is for this. The Windows reader names its system "Windows"; elsewhere the native side gives that system's own name. */
export const isWindowsDevice = (device: Pick<DeviceInfo, 'os_name'> | null | undefined): boolean =>
  device?.os_name === 'Windows';

/** False only for a computer known to run another system: a record whose system is unknown may still be Windows. */
export const mayBeWindows = (device: Pick<DeviceInfo, 'os_name'> | null | undefined): boolean =>
  !device?.os_name || isWindowsDevice(device);
