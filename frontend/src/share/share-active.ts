import { httpsAddress } from '../service/https-address';
import type { Report } from '../report/report';

/** True while the report's link is an https address whose expiry lies ahead; an unreadable time counts as expired. */
export function shareActive(report: Pick<Report, 'share'>, now: number = Date.now()): boolean {
  const share = report.share;
  if (!share || httpsAddress(share.url) === null) return false;
  const expires = Date.parse(share.expiresAt);
  return Number.isFinite(expires) && expires > now;
}
