import type { DeviceInfo } from '../bridge/records';

type PhoneLike = Partial<Pick<DeviceInfo, 'platform' | 'android' | 'os_name'>> | null | undefined;

/** A phone's, tablet's or headset's record, built on the phone pages; a stored report without a device is none. */
export const isPhoneDevice = (device: PhoneLike): boolean =>
  device?.platform === 'android' || device?.platform === 'ios' || device?.android != null;

/** A Meta Quest: its accounts are Meta's, not Google's. */
export const isHeadsetDevice = (device: PhoneLike): boolean => isPhoneDevice(device) && device?.os_name === 'Horizon OS';
