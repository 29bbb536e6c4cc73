import type { DeviceInfo } from '../bridge/records';
import { isPhoneDevice } from '../report/phone-device';

const agent = (): string => (typeof navigator === 'undefined' ? '' : navigator.userAgent);

export const isPhoneAgent = (ua: string = agent()): boolean => /Android|iPhone|iPad/.test(ua);

/** A Linux desktop's web view (never an Android phone's browser). */
export const isLinuxAgent = (ua: string = agent()): boolean => /Linux/.test(ua) && !isPhoneAgent(ua);

/** The live figures and the cable are watched on a computer, never in a phone's browser. */
export const watchesLive = (): boolean => !isPhoneAgent();

export function isMac(device: DeviceInfo | null, ua: string = agent()): boolean {
  return device ? device.platform === 'macos' : ua.toLowerCase().includes('mac');
}

export function isMobile(device: DeviceInfo | null, ua: string = agent()): boolean {
  return device ? isPhoneDevice(device) : isPhoneAgent(ua);
}
