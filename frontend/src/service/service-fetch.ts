import { SERVICE_TIME_LIMIT_MS, serviceUrl } from './service-base';

/**
 * One call of the maker's web service: the answer, or null when none arrived (no network, refused,
 * or cut off by the time limit, which reads as the same network failure).
 */
export async function serviceFetch(path: string, init: RequestInit = {}, limitMs = SERVICE_TIME_LIMIT_MS): Promise<Response | null> {
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), limitMs);
  try {
    return await fetch(serviceUrl(path), { ...init, signal: abort.signal });
  } catch {
    return null;
  } finally {
    clearTimeout(timer);
  }
}

/** POST of a JSON body. */
export function servicePost(path: string, body: unknown, limitMs?: number): Promise<Response | null> {
  return serviceFetch(path, { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body) }, limitMs);
}

/** A body read as JSON; null when it is not JSON (or the time limit cut it off). */
export async function jsonBody(response: Response): Promise<unknown> {
  try {
    return JSON.parse(await response.text());
  } catch {
    return null;
  }
}
