import { useCallback, useEffect, useRef, useState } from 'react';
import { copyPending, copyText } from './clipboard';

/** How long a button reads "Copied" after a copy that worked. */
const COPIED_MS = 2000;

/**
 * Copies a text, or one still being fetched, and holds `key` (what was copied: a button, a
 * request's code) for `ms` once the clipboard took it. A refused write or an empty text changes
 * nothing; a later copy starts the time again.
 */
export function useCopied<K = true>(ms = COPIED_MS): { copied: K | null; copy: (text: string | Promise<string | null>, key: K) => void } {
  const [copied, setCopied] = useState<K | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);
  const copy = useCallback(
    (text: string | Promise<string | null>, key: K) => {
      void (typeof text === 'string' ? copyText(text) : copyPending(text)).then((ok) => {
        if (!ok) return;
        clearTimeout(timer.current);
        setCopied(() => key);
        timer.current = setTimeout(() => setCopied(null), ms);
      });
    },
    [ms],
  );
  return { copied, copy };
}
