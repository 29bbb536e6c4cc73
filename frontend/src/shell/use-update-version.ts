import { useEffect, useState } from 'react';
import { checkUpdate } from '../pages/settings/update-check';

/** The newer version the host offers, asked once at start; null while none is known. */
export function useUpdateVersion(): string | null {
  const [version, setVersion] = useState<string | null>(null);
  useEffect(() => {
    checkUpdate().then((offer) => setVersion(offer?.version ?? null), () => undefined);
  }, []);
  return version;
}
