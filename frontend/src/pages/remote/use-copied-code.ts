import { translate } from '../../i18n/translate';
import type { RemoteRequest } from '../../remote/request-client';
import { useCopied } from '../../ui/use-copied';

/** Copies a request's message for the seller; its code reads as copied for a moment, only after a write that worked. */
export function useCopiedCode(): { copied: string | null; copy: (request: RemoteRequest) => void } {
  const { copied, copy } = useCopied<string>();
  return { copied, copy: (request) => copy(translate('rm.msgToSeller', { url: request.url, code: request.code }), request.code) };
}
