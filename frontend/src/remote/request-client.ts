import { currentLang } from '../i18n/lang';
import type { Report } from '../report/report';
import { readStoredList, writeStoredList } from '../report/stored-list';
import { isFields, jsonPost, serviceCall, type Fields } from '../service/service-fetch';
import { httpsAddress } from '../service/https-address';
import { renderReport } from '../share/render-report';

/** One request created on this machine: the service's answer as received, with the note and time added. */
export interface RemoteRequest {
  [field: string]: unknown;
  code: string;
  url: string;
  token?: string;
  note: string | null;
  createdAt: string;
}

/** The service's answer to a lookup. */
export interface RequestStatus {
  code: string;
  status: string;
  reportUrl?: string;
  doneAt?: string;
  expired: boolean;
  note: string | null;
  createdAt: string;
}

/** A failed request call; the message is its code ("net", "server", "no_code" or the service's own). */
export class RequestError extends Error {
  constructor(readonly code: string) {
    super(code);
    this.name = 'RequestError';
  }
}

export const REQUESTS_KEY = 'tarnel.reqs.v1';
const MAX_STORED = 30;
export const CODE_PATTERN = /^[A-Z0-9]{6}$/;

const text = (v: unknown): string | undefined => (typeof v === 'string' ? v : undefined);

async function requestCall(path: string, init?: RequestInit, limitMs?: number): Promise<Fields> {
  const result = await serviceCall(path, init, limitMs);
  if (!result.ok) throw new RequestError(result.code);
  return result.body;
}

const isRequest = (v: unknown): v is RemoteRequest =>
  isFields(v) && typeof v.code === 'string' && httpsAddress(v.url) === v.url;

export function loadRequests(): RemoteRequest[] {
  return readStoredList(REQUESTS_KEY).filter(isRequest);
}

function writeRequests(list: RemoteRequest[]): void {
  writeStoredList(REQUESTS_KEY, list.slice(0, MAX_STORED));
}

export async function createRequest(note: string): Promise<RemoteRequest> {
  const answer = await requestCall('/api/req', jsonPost({ note, lang: currentLang() }));
  const url = httpsAddress(answer.url);
  // A code that cannot be looked up or an address that is not https is of no use to the buyer.
  if (typeof answer.code !== 'string' || !CODE_PATTERN.test(answer.code) || !url) throw new RequestError('server');
  const request: RemoteRequest = { ...answer, code: answer.code, url, note: note.trim() || null, createdAt: new Date().toISOString() };
  writeRequests([request, ...loadRequests()]);
  return request;
}

export async function lookupRequest(code: string, token?: string): Promise<RequestStatus> {
  const query = token ? `?t=${encodeURIComponent(token)}` : '';
  const answer = await requestCall(`/api/req/${encodeURIComponent(code.toUpperCase())}${query}`, { cache: 'no-store' });
  return {
    code: text(answer.code) ?? code.toUpperCase(),
    status: text(answer.status) ?? '',
    reportUrl: httpsAddress(answer.reportUrl) ?? undefined,
    doneAt: text(answer.doneAt),
    expired: answer.expired === true,
    note: text(answer.note) ?? null,
    createdAt: text(answer.createdAt) ?? '',
  };
}

/** Sends the rendered report to the request it was made for; answers the address the service keeps it at. */
export async function sendRequestReport(report: Report, limitMs?: number): Promise<string> {
  const reqCode = report.reqCode;
  if (!reqCode) throw new RequestError('no_code');
  const body: Record<string, unknown> = { ...renderReport(report) };
  delete body.reqCode;
  body.reqCode = reqCode;
  const answer = await requestCall(`/api/req/${encodeURIComponent(reqCode)}/report`, jsonPost(body), limitMs);
  const url = httpsAddress(answer.url);
  if (!url) throw new RequestError('server');
  return url;
}
