import type { FakeRoute } from './fake-service.mjs';

export interface ShareState {
  linkBase: string;
  done: Set<string>;
  expired: Set<string>;
  uploads: Record<string, unknown>[];
  sent: Record<string, unknown>[];
}

export function shareRoutes(): { routes: FakeRoute[]; state: ShareState };
