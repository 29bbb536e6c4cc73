import { useEffect, useRef, useState } from 'react';
import { translate } from '../../i18n/translate';
import type { RemoteRequest } from '../../remote/request-client';
import { copyText } from '../../ui/clipboard';

const SHOWN_MS = 2000;

/** Copies a request's message for the seller; the code reads as copied for 2 s, only after a write that worked. */
export function useCopiedCode(): { copied: string | null; copy: (request: RemoteRequest) => void } {
  const [copied, setCopied] = useState<string | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);

  const copy = (request: RemoteRequest) => {
    const message = translate('rm.msgToSeller', { url: request.url, code: request.code });
    void copyText(message).then((ok) => {
      if (!ok) return;
      clearTimeout(timer.current);
      setCopied(request.code);
      timer.current = setTimeout(() => setCopied(null), SHOWN_MS);
    });
  };
  return { copied, copy };
}
