import { SERVICE_TIME_LIMIT_MS, serviceUrl } from './service-base';

/**
 * One call of the maker's web service: the answer, or null when none arrived (no network, refused,
 * or cut off by the time limit, which reads as the same network failure).
 */
export async function serviceFetch(path: string, init: RequestInit = {}, limitMs = SERVICE_TIME_LIMIT_MS): Promise<Response | null> {
  const abort = new AbortController();
  // The timer stays set once the head has arrived, so a body that stalls is cut off as well.
  const timer = setTimeout(() => abort.abort(), limitMs);
  try {
    return await fetch(serviceUrl(path), { ...init, signal: abort.signal });
  } catch {
    clearTimeout(timer);
    return null;
  }
}

/** POST of a JSON body. */
export function servicePost(path: string, body: unknown, limitMs?: number): Promise<Response | null> {
  return serviceFetch(path, { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body) }, limitMs);
}

/** The body's text; null when it did not arrive in full (the time limit cut it off). */
export async function bodyText(response: Response): Promise<string | null> {
  try {
    return await response.text();
  } catch {
    return null;
  }
}

/** A text read as JSON; null when it is not JSON. */
export function parseJson(text: string): unknown {
  try {
    return JSON.parse(text);
  } catch {
    return null;
  }
}

/** A body read as JSON; null when it is not JSON (or the time limit cut it off). */
export async function jsonBody(response: Response): Promise<unknown> {
  const text = await bodyText(response);
  return text === null ? null : parseJson(text);
}
