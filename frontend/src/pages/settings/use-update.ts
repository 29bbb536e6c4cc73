import { useState } from 'react';
import { checkFailure, checkUpdate, type CheckFailure, type UpdateOffer } from './update-check';

export type UpdateState = 'idle' | 'checking' | 'none' | 'unchecked' | 'found' | 'installing' | 'error';

export interface Update {
  state: UpdateState;
  offer: UpdateOffer | null;
  /** What the last failed check met, while the state is 'unchecked'. */
  failure: CheckFailure | null;
  /** How far the install has come, in whole percents. */
  pct: number;
  check: () => Promise<void>;
  install: () => Promise<void>;
}

/** Checking for a newer version on request, and installing the one found. */
export function useUpdate(): Update {
  const [state, setState] = useState<UpdateState>('idle');
  const [offer, setOffer] = useState<UpdateOffer | null>(null);
  const [failure, setFailure] = useState<CheckFailure | null>(null);
  const [pct, setPct] = useState(0);
  const check = async () => {
    setState('checking');
    setFailure(null);
    try {
      const found = await checkUpdate();
      setOffer(found);
      setState(found ? 'found' : 'none');
    } catch (reason) {
      setOffer(null);
      setFailure(checkFailure(reason));
      setState('unchecked');
    }
  };
  const install = async () => {
    if (!offer) return;
    setState('installing');
    try {
      await offer.install(setPct);
    } catch {
      setState('error');
    }
  };
  return { state, offer, failure, pct, check, install };
}
