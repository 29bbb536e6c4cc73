import type { Report } from '../report/report';
import { httpsAddress } from '../service/https-address';
import { bodyText, parseJson, serviceFetch } from '../service/service-fetch';
import { renderReport } from '../share/render-report';

/** A failed request call; its message is the error code ("net", "server", "no_code" or the service's own). */
export class RequestError extends Error {
  constructor(readonly code: string) {
    super(code);
    this.name = 'RequestError';
  }
}

async function serviceCall(path: string, init: RequestInit, limitMs?: number): Promise<Record<string, unknown>> {
  const response = await serviceFetch(path, init, limitMs);
  if (!response) throw new RequestError('net');
  const text = await bodyText(response);
  if (text === null) throw new RequestError('net');
  const read = parseJson(text);
  const body = typeof read === 'object' && read !== null && !Array.isArray(read) ? (read as Record<string, unknown>) : {};
  if (response.status < 200 || response.status > 299) {
    throw new RequestError(typeof body.error === 'string' && body.error !== '' ? body.error : 'server');
  }
  return body;
}

/** Sends the rendered report to the buyer's request; answers the report's https address. */
export async function sendRequestReport(report: Report, limitMs?: number): Promise<string> {
  const code = report.reqCode;
  if (!code) throw new RequestError('no_code');
  const body = { ...renderReport(report), reqCode: code };
  const init = { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body) };
  const answer = await serviceCall(`/api/req/${encodeURIComponent(code)}/report`, init, limitMs);
  const url = httpsAddress(answer.url);
  if (url === null) throw new RequestError('server');
  return url;
}
