import type { FakeRoute } from './fake-service.mjs';

export interface FakeRequest {
  code: string;
  url: string;
  token: string;
  note: string | null;
  lang?: string;
  createdAt: string;
  status: string;
  expired: boolean;
  reportUrl?: string;
  doneAt?: string;
  report?: unknown;
}

export interface RequestRoutes {
  routes: FakeRoute[];
  store: Map<string, FakeRequest>;
  add(code: string, fields?: Partial<FakeRequest>): FakeRequest;
}

export function requestRoutes(options?: { link?: string }): RequestRoutes;
