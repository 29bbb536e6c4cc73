import type { PageId } from '../pages/page-id';
import { isHeadsetDevice, isPhoneDevice } from '../report/phone-device';
import type { Report } from '../report/report';

/** Where "check again" leads: a phone or headset is read again on its own page; a computer gets a new check. */
export type Recheck = { page: PageId } | { purpose: string };

export function recheckOf(report: Pick<Report, 'device' | 'purpose'>): Recheck {
  if (isPhoneDevice(report.device)) return { page: isHeadsetDevice(report.device) ? 'vrdev' : 'iosdev' };
  return { purpose: report.purpose === 'quick' ? 'deep' : report.purpose };
}
