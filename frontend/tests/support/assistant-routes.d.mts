import type { FakeCall, FakeRoute } from './fake-service.mjs';

type Answer = (call: FakeCall) => { status?: number; body?: unknown };
export function assistantRoutes(replies?: { compare?: Answer; ask?: Answer }): FakeRoute[];
