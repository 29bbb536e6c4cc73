/** What the host sends to a call's listener while the call runs (download progress). */
export type HostEvent = { event: string; data?: unknown };

export interface HostBridge {
  invoke(name: string, args?: object, onEvent?: (event: HostEvent) => void): Promise<unknown>;
}

declare global {
  interface Window {
    __TARNEL__?: HostBridge;
  }
}

export const isNative: boolean = typeof window !== 'undefined' && window.__TARNEL__ != null;

/** Sends one call to the host; rejects with the host's error text. `onEvent` hears the call's events until it is answered. */
export function hostInvoke<T>(name: string, args?: object, onEvent?: (event: HostEvent) => void): Promise<T> {
  const bridge = typeof window !== 'undefined' ? window.__TARNEL__ : undefined;
  if (!bridge) return Promise.reject(new Error('no host bridge'));
  return (onEvent ? bridge.invoke(name, args, onEvent) : bridge.invoke(name, args)) as Promise<T>;
}
