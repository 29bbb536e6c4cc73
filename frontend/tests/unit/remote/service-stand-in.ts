import { afterEach, beforeEach, vi } from 'vitest';
import { SERVICE_BASE } from '../../../src/service/service-base';
import { startFakeService, type FakeService } from '../../support/fake-service.mjs';
import { requestRoutes, type RequestRoutes } from '../../support/request-routes.mjs';

export interface StandIn {
  service: FakeService;
  codes: RequestRoutes;
  /** What the page passed to fetch, per call. */
  inits: RequestInit[];
}

function memoryStorage(): Storage {
  const items = new Map<string, string>();
  return {
    get length() {
      return items.size;
    },
    key: (i) => [...items.keys()][i] ?? null,
    getItem: (k) => items.get(k) ?? null,
    setItem: (k, v) => void items.set(k, String(v)),
    removeItem: (k) => void items.delete(k),
    clear: () => items.clear(),
  };
}

// The built-in service address is sent to a fresh fake on 127.0.0.1 for each test; storage is in memory.
export function serviceStandInPerTest(): StandIn {
  const standIn = { inits: [] } as unknown as StandIn;
  beforeEach(async () => {
    standIn.codes = requestRoutes();
    standIn.service = await startFakeService({ routes: standIn.codes.routes });
    standIn.inits = [];
    const realFetch = globalThis.fetch;
    vi.stubGlobal('localStorage', memoryStorage());
    vi.stubGlobal('fetch', (url: string, init: RequestInit = {}) => {
      standIn.inits.push(init);
      return realFetch(url.replace(SERVICE_BASE, standIn.service.url), init);
    });
  });
  afterEach(async () => {
    vi.useRealTimers();
    vi.unstubAllGlobals();
    await standIn.service.close();
  });
  return standIn;
}
