export interface HostBridge {
  invoke(name: string, args?: object): Promise<unknown>;
}

declare global {
  interface Window {
    __TARNEL__?: HostBridge;
  }
}

export const isNative: boolean = typeof window !== 'undefined' && window.__TARNEL__ != null;

/** Sends one call to the host; rejects with the host's error text. */
export function hostInvoke<T>(name: string, args?: object): Promise<T> {
  const bridge = typeof window !== 'undefined' ? window.__TARNEL__ : undefined;
  if (!bridge) return Promise.reject(new Error('no host bridge'));
  return bridge.invoke(name, args) as Promise<T>;
}
