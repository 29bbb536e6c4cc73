import { saveReport } from '../report/report-store';
import type { Report, ShareLink } from '../report/report';
import { httpsAddress } from '../service/https-address';
import { jsonPost, serviceFetch } from '../service/service-fetch';
import { renderReport } from './render-report';

export type ShareErrorKey = 'share.errNet' | 'share.errRate' | 'share.errServer';

/** A failed upload; its message is the dictionary key the share box shows. */
export class ShareError extends Error {
  constructor(readonly key: ShareErrorKey) {
    super(key);
    this.name = 'ShareError';
  }
}

function readShareLink(body: unknown): ShareLink | null {
  if (typeof body !== 'object' || body === null) return null;
  const { id, url, expiresAt } = body as Record<string, unknown>;
  const address = httpsAddress(url);
  if (typeof id !== 'string' || typeof expiresAt !== 'string' || address === null) return null;
  return { id, url: address, expiresAt };
}

/** Uploads the rendered report; the answer's link is stored in a copy of the report, which is saved and returned. */
export async function shareReport(report: Report, limitMs?: number): Promise<Report> {
  const answer = await serviceFetch('/api/r', jsonPost(renderReport(report)), limitMs);
  if (!answer) throw new ShareError('share.errNet');
  if (answer.status === 429) throw new ShareError('share.errRate');
  if (answer.status < 200 || answer.status > 299) throw new ShareError('share.errServer');
  // A link that is not https is never kept, so it reads as a failed upload.
  const share = readShareLink(answer.body);
  if (!share) throw new ShareError('share.errServer');
  const shared: Report = { ...report, share };
  saveReport(shared);
  return shared;
}
