import { translate } from '../../i18n/translate';
import { isPhoneDevice } from '../../report/phone-device';
import type { Report } from '../../report/report';
import { gradeMark } from '../../score/summary-line';
import { reportModel } from '../../share/render-report';

// Every address here lies within the opener's scopes (https, mailto, sms): Zalo's app is reached
// through its https link, which the phone hands to the app, never through its own scheme.
export const ZALO_APP_URL = 'https://zalo.me/';
export const ZALO_WEB_URL = 'https://chat.zalo.me/';
export const WHATSAPP_SHARE_URL = 'https://wa.me/';

export type Channel = 'zalo' | 'whatsapp' | 'email' | 'sms' | 'airdrop';

/** The channels offered for a report, in their order. */
export function channelsFor(report: Pick<Report, 'device'>): Channel[] {
  const platform = report.device.platform;
  const channels: Channel[] = ['zalo', 'whatsapp', 'email'];
  if (platform !== 'windows') channels.push('sms');
  if (platform === 'macos') channels.push('airdrop');
  return channels;
}

export function shareMessage(report: Report, url: string): string {
  return translate('sh.msg', { m: reportModel(report), g: report.grade + gradeMark(report), s: String(report.score), url });
}

/** The address a channel opens with the message; AirDrop opens none. */
export function channelAddress(channel: Channel, report: Report, message: string): string | null {
  const enc = encodeURIComponent;
  switch (channel) {
    case 'zalo':
      return isPhoneDevice(report.device) ? ZALO_APP_URL : ZALO_WEB_URL;
    case 'whatsapp':
      return `${WHATSAPP_SHARE_URL}?text=${enc(message)}`;
    case 'email':
      return `mailto:?subject=${enc(translate('sh.subject', { m: reportModel(report) }))}&body=${enc(message)}`;
    case 'sms':
      return `sms:${report.device.platform === 'android' ? '?' : '&'}body=${enc(message)}`;
    default:
      return null;
  }
}
