import type { Report } from './report';

/** A report of a phone or tablet rather than of a computer; a stored report without a device is neither. */
export const isPhoneReport = (report: Pick<Report, 'device'>): boolean =>
  report.device?.platform === 'ios' || report.device?.platform === 'android';
