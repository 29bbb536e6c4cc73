import { useEffect, useState } from 'react';
import { appVersion } from '../../bridge/host-calls';

/** The running program's version; empty until the host has told it. */
export function useAppVersion(): string {
  const [version, setVersion] = useState('');
  useEffect(() => {
    let live = true;
    appVersion().then(
      (v) => live && setVersion(v),
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, []);
  return version;
}
