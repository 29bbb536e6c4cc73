export interface UpdateOffer {
  version: string;
  install: (progress: (pct: number) => void) => Promise<void>;
}

/** No update flow yet: nothing is ever offered. */
export function checkUpdate(): Promise<UpdateOffer | null> {
  return Promise.resolve(null);
}
