// @vitest-environment node
import { createServer } from 'node:http';
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { startFakeService, type FakeMode, type FakeService } from '../../support/fake-service.mjs';
import { shareRoutes, type ShareState } from '../../support/share-routes.mjs';
import type { Report } from '../../../src/report/report';
import full from './fixtures/full-report.json';

const base = vi.hoisted(() => ({ url: '' }));
vi.mock('../../../src/service/service-base', () => ({
  SERVICE_TIME_LIMIT_MS: 15_000,
  serviceUrl: (path: string) => base.url + path,
}));

const { shareReport } = await import('../../../src/share/share-report');
const { sendRequestReport } = await import('../../../src/remote/request-client');
const { REPORTS_KEY } = await import('../../../src/report/report-store');

let service: FakeService;
let state: ShareState;
const storage = new Map<string, string>();
const report = full as unknown as Report;
const stored = (): Report[] => JSON.parse(storage.get(REPORTS_KEY) ?? '[]');

beforeAll(async () => {
  const share = shareRoutes();
  state = share.state;
  service = await startFakeService({ routes: share.routes });
  vi.stubGlobal('localStorage', {
    getItem: (k: string) => storage.get(k) ?? null,
    setItem: (k: string, v: string) => void storage.set(k, v),
    removeItem: (k: string) => void storage.delete(k),
  });
});
afterAll(async () => {
  await service?.close();
  vi.unstubAllGlobals();
});
beforeEach(() => {
  base.url = service.url;
  service.setMode('normal');
  state.linkBase = 'https://r.tarnel.app/';
  storage.clear();
});

const failure = (p: Promise<unknown>) => p.then(() => 'resolved', (e: Error) => e.message);

/** Calls `run` against a service that sends its answer's head and then stalls in the body. */
async function withStalledBody<T>(run: () => Promise<T>): Promise<T> {
  const server = createServer((_req, res) => {
    res.writeHead(200, { 'Content-Type': 'application/json' });
    res.write('{"id":');
  });
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
  base.url = `http://127.0.0.1:${(server.address() as { port: number }).port}`;
  try {
    return await run();
  } finally {
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
  }
}

describe('shareReport', () => {
  it('uploads the rendered report and stores the answered link in the report', async () => {
    const shared = await shareReport(report);
    const upload = service.requests.at(-1)!;
    expect(upload.headers['content-type']).toBe('application/json');
    expect(upload.body).toMatchObject({ v: 1, reportId: report.id, grade: 'D', score: 53 });
    expect(shared.share).toEqual({ id: expect.any(String), url: expect.stringMatching(/^https:\/\/r\.tarnel\.app\/s\d+$/), expiresAt: expect.any(String) });
    expect(stored()[0]).toEqual(shared);
    expect(report.share).toBeUndefined();
  });

  it.each<[string, FakeMode | 'offline', string]>([
    ['429', 'rate', 'share.errRate'],
    ['500', { kind: 'fail', status: 500 }, 'share.errServer'],
    ['a body that is not JSON', { kind: 'raw', status: 200, text: '<html>' }, 'share.errServer'],
    ['no network', 'offline', 'share.errNet'],
  ])('fails on %s and leaves the store alone', async (_, mode, key) => {
    if (mode === 'offline') base.url = 'http://127.0.0.1:9';
    else service.setMode(mode);
    expect(await failure(shareReport(report))).toBe(key);
    expect(stored()).toEqual([]);
  });

  it('cuts a hanging service off at the time limit as a network failure', async () => {
    service.setMode('hang');
    expect(await failure(shareReport(report, 200))).toBe('share.errNet');
  });

  it('cuts off a body that stalls after the head as a network failure', async () => {
    expect(await withStalledBody(() => failure(shareReport(report, 300)))).toBe('share.errNet');
  });

  it.each(['http://r.tarnel.app/', 'tarnel://open/'])('refuses a link that is not https (%s)', async (linkBase) => {
    state.linkBase = linkBase;
    expect(await failure(shareReport(report))).toBe('share.errServer');
    expect(stored()).toEqual([]);
  });
});

describe('sendRequestReport', () => {
  it('posts the rendered report with its request code and answers the report address', async () => {
    const code = 'SEND01';
    expect(await sendRequestReport({ ...report, reqCode: code })).toBe(`https://r.tarnel.app/q/${code}`);
    const sent = service.requests.at(-1)!;
    expect(sent.path).toBe(`/api/req/${code}/report`);
    expect(Object.keys(sent.body as object).at(-1)).toBe('reqCode');
  });

  it.each<[string, Partial<Report>, () => void, string]>([
    ['a report without a code', { reqCode: undefined }, () => undefined, 'no_code'],
    ['a request that has a report', { reqCode: 'DONE01' }, () => state.done.add('DONE01'), 'already_done'],
    ['an expired request', { reqCode: 'OLD001' }, () => state.expired.add('OLD001'), 'expired'],
    ['a failure without an error field', { reqCode: 'ERR001' }, () => service.setMode({ kind: 'fail', status: 502, body: {} }), 'server'],
    ['no network', { reqCode: 'NET001' }, () => (base.url = 'http://127.0.0.1:9'), 'net'],
    ['a link that is not https', { reqCode: 'HTTP01' }, () => (state.linkBase = 'http://r.tarnel.app/'), 'server'],
  ])('fails for %s', async (_, change, arrange, code) => {
    arrange();
    const before = service.requests.length;
    expect(await failure(sendRequestReport({ ...report, ...change }))).toBe(code);
    if (code === 'no_code') expect(service.requests.length).toBe(before);
  });

  it('cuts a hanging service off as "net"', async () => {
    service.setMode('hang');
    expect(await failure(sendRequestReport(report, 200))).toBe('net');
    expect(await withStalledBody(() => failure(sendRequestReport(report, 300)))).toBe('net');
  });
});
