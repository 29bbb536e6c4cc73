export interface FakeCall {
  method: string;
  path: string;
  query: Record<string, string>;
  headers: Record<string, string | string[] | undefined>;
  body: unknown;
  text: string;
  match: RegExpMatchArray | null;
}

export interface FakeRoute {
  method: 'GET' | 'POST';
  path: string | RegExp;
  answer(call: FakeCall): { status?: number; body?: unknown } | undefined;
}

export type FakeMode =
  | 'normal' | 'hang' | 'rate'
  | { kind: 'normal' | 'hang' }
  | { kind: 'rate'; body?: unknown }
  | { kind: 'fail'; status?: number; body?: unknown }
  | { kind: 'raw'; status?: number; text?: string };

export interface FakeService {
  url: string;
  requests: FakeCall[];
  setMode(mode: FakeMode): void;
  close(): Promise<void>;
}

export function startFakeService(options?: { routes?: FakeRoute[]; origin?: string }): Promise<FakeService>;
