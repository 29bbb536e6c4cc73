import type { DeviceInfo } from '../bridge/records';
import { isPhoneDevice } from '../report/phone-device';

const agent = (): string => (typeof navigator === 'undefined' ? '' : navigator.userAgent);

export const isPhoneAgent = (ua: string = agent()): boolean => /Android|iPhone|iPad/.test(ua);

export function isMac(device: DeviceInfo | null, ua: string = agent()): boolean {
  return device ? device.platform === 'macos' : ua.toLowerCase().includes('mac');
}

export function isMobile(device: DeviceInfo | null, ua: string = agent()): boolean {
  return device ? isPhoneDevice(device) : isPhoneAgent(ua);
}
