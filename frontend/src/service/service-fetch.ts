import { SERVICE_TIME_LIMIT_MS, serviceUrl } from './service-base';

/** A whole answer of the service: its status and its body read as JSON (undefined when it is not JSON). */
export interface ServiceAnswer {
  status: number;
  body: unknown;
}

/**
 * One call of the maker's web service, its body read within the same time limit; null when no whole
 * answer arrived (no network, refused, or cut off by the limit, which reads as the same failure).
 */
export async function serviceFetch(path: string, init: RequestInit = {}, limitMs = SERVICE_TIME_LIMIT_MS): Promise<ServiceAnswer | null> {
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), limitMs);
  try {
    const response = await fetch(serviceUrl(path), { ...init, signal: abort.signal });
    const text = await response.text();
    return { status: response.status, body: parseJson(text) };
  } catch {
    return null;
  } finally {
    clearTimeout(timer);
  }
}

function parseJson(text: string): unknown {
  try {
    return JSON.parse(text);
  } catch {
    return undefined;
  }
}

export const jsonPost = (body: unknown): RequestInit => ({
  method: 'POST',
  headers: { 'Content-Type': 'application/json' },
  body: JSON.stringify(body),
});

export type Fields = Record<string, unknown>;

export const isFields = (v: unknown): v is Fields => typeof v === 'object' && v !== null && !Array.isArray(v);

export type ServiceResult = { ok: true; body: Fields } | { ok: false; code: string; body: Fields };

/**
 * The call the request codes and the assistant share: "net" without an answer; a body that is not a
 * JSON object counts as empty; a failure status gives the body's `error`, or "server" without one.
 */
export async function serviceCall(path: string, init: RequestInit = {}, limitMs?: number): Promise<ServiceResult> {
  const answer = await serviceFetch(path, init, limitMs);
  if (!answer) return { ok: false, code: 'net', body: {} };
  const body = isFields(answer.body) ? answer.body : {};
  if (answer.status >= 200 && answer.status <= 299) return { ok: true, body };
  const code = typeof body.error === 'string' && body.error !== '' ? body.error : 'server';
  return { ok: false, code, body };
}
