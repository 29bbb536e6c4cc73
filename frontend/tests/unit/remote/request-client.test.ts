// @vitest-environment node
import { createServer } from 'node:http';
import type { AddressInfo } from 'node:net';
import { describe, expect, it, vi } from 'vitest';
import { setLang } from '../../../src/i18n/lang';
import type { Report } from '../../../src/report/report';
import {
  createRequest,
  loadRequests,
  lookupRequest,
  RequestError,
  REQUESTS_KEY,
  sendRequestReport,
} from '../../../src/remote/request-client';
import { SERVICE_BASE } from '../../../src/service/service-base';
import type { FakeMode } from '../../support/fake-service.mjs';
import { serviceStandInPerTest } from './service-stand-in';

vi.mock('../../../src/share/render-report', () => ({ renderReport: () => ({ id: 'r1', reqCode: 'OLD', score: 88 }) }));

const fake = serviceStandInPerTest();
const codeOf = (p: Promise<unknown>) => p.then(() => 'ok', (e: unknown) => (e instanceof RequestError ? e.message : `other: ${String(e)}`));
const stored = () => JSON.parse(localStorage.getItem(REQUESTS_KEY) ?? 'null');
const report = (over: Partial<Report> = {}) => ({ id: 'r1', reqCode: 'ABC234', ...over }) as Report;

async function cutOffByTimeLimit(call: () => Promise<unknown>): Promise<string> {
  fake.service.setMode('hang');
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
  const outcome = codeOf(call());
  await vi.waitFor(() => expect(fake.service.requests.length).toBe(1), { interval: 5 });
  await vi.advanceTimersByTimeAsync(15_000);
  return outcome;
}

describe('createRequest', () => {
  it('sends the note as typed with the language and stores the trimmed note at the head', async () => {
    setLang('en');
    localStorage.setItem(REQUESTS_KEY, JSON.stringify([{ code: 'OLD111', url: 'https://r.tarnel.test/q/OLD111', note: null, createdAt: 'x' }]));
    const request = await createRequest('  Dell G15  ');
    const call = fake.service.requests[0];
    expect([call.method, call.path, call.headers['content-type'], call.text]).toEqual([
      'POST', '/api/req', 'application/json', '{"note":"  Dell G15  ","lang":"en"}',
    ]);
    expect([...fake.codes.store.keys()]).toEqual([request.code]);
    expect(request).toMatchObject({ url: `https://r.tarnel.test/q/${request.code}`, token: `tok-${request.code}`, note: 'Dell G15' });
    expect(request.expiresAt).toBe('2030-01-01T00:00:00.000Z');
    expect(stored().map((r: { code: string }) => r.code)).toEqual([request.code, 'OLD111']);
    setLang('vi');
  });

  it('stores null for a note of blanks and sends the blanks', async () => {
    const request = await createRequest('   ');
    expect(fake.service.requests[0].body).toEqual({ note: '   ', lang: 'vi' });
    expect(request.note).toBeNull();
  });

  it('writes the 30 newest when 30 are stored', async () => {
    const old = Array.from({ length: 30 }, (_, i) => ({ code: `OLD${String(i).padStart(3, '0')}`, url: `https://r.tarnel.test/q/${i}`, note: null, createdAt: 'x' }));
    localStorage.setItem(REQUESTS_KEY, JSON.stringify(old));
    const request = await createRequest('');
    const codes = stored().map((r: { code: string }) => r.code);
    expect(codes).toHaveLength(30);
    expect(codes[0]).toBe(request.code);
    expect(codes[29]).toBe('OLD028');
  });

  it.each<[string, FakeMode, string]>([
    ['429 with the error rate', 'rate', 'rate'],
    ['429 with no error field', { kind: 'rate', body: {} }, 'server'],
    ['a failure with no error field', { kind: 'fail', status: 500, body: {} }, 'server'],
    ['a failure whose body is not JSON', { kind: 'raw', status: 502, text: '<html>Bad gateway</html>' }, 'server'],
    ['another service code', { kind: 'fail', status: 400, body: { error: 'note_too_long' } }, 'note_too_long'],
    ['a success whose body is not JSON', { kind: 'raw', status: 200, text: 'ok' }, 'server'],
    ['an address that is not https', { kind: 'raw', status: 200, text: '{"code":"ABC234","url":"http://r.tarnel.test/q/ABC234"}' }, 'server'],
    ['an app address', { kind: 'raw', status: 200, text: '{"code":"ABC234","url":"tarnel://q/ABC234"}' }, 'server'],
    ['a code that is not a request code', { kind: 'raw', status: 200, text: '{"code":"../x","url":"https://r.tarnel.test/q/x"}' }, 'server'],
  ])('%s fails with %s and stores nothing', async (_what, mode, code) => {
    fake.service.setMode(mode);
    expect(await codeOf(createRequest('x'))).toBe(code);
    expect(stored()).toBeNull();
  });

  it('a service that never answers is cut off by the time limit as a network failure', async () => {
    expect(await cutOffByTimeLimit(() => createRequest('x'))).toBe('net');
    expect(stored()).toBeNull();
  });

  it('an answer whose body stalls after its headers is cut off as a network failure', async () => {
    const stalled = createServer((_req, res) => {
      res.writeHead(200, { 'Content-Type': 'application/json' });
      res.write('{"code":');
    });
    await new Promise<void>((resolve) => stalled.listen(0, '127.0.0.1', resolve));
    const { port } = stalled.address() as AddressInfo;
    const realFetch = globalThis.fetch;
    vi.stubGlobal('fetch', (url: string, init?: RequestInit) => realFetch(url.replace(SERVICE_BASE, `http://127.0.0.1:${port}`), init));
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    let answered = 0;
    stalled.on('request', () => answered++);
    const outcome = codeOf(createRequest('x'));
    await vi.waitFor(() => expect(answered).toBe(1), { interval: 5 });
    await vi.advanceTimersByTimeAsync(15_000);
    expect(await outcome).toBe('net');
    stalled.closeAllConnections();
    stalled.close();
  });

  it('an unreachable service is a network failure', async () => {
    await fake.service.close();
    expect(await codeOf(createRequest('x'))).toBe('net');
  });
});

describe('lookupRequest', () => {
  it('asks for the code in upper case with the token, past the cache', async () => {
    fake.codes.add('ABC234', { note: 'Dell', status: 'done', reportUrl: 'https://r.tarnel.test/r/ABC234', doneAt: '2026-12-02T08:00:00.000Z' });
    const status = await lookupRequest('abc234', 'a b&c');
    const call = fake.service.requests[0];
    expect([call.method, call.path, call.query]).toEqual(['GET', '/api/req/ABC234', { t: 'a b&c' }]);
    expect(fake.inits[0].cache).toBe('no-store');
    expect(status).toEqual({
      code: 'ABC234', status: 'done', reportUrl: 'https://r.tarnel.test/r/ABC234', doneAt: '2026-12-02T08:00:00.000Z',
      expired: false, note: 'Dell', createdAt: '2026-12-01T08:00:00.000Z',
    });
  });

  it('sends no token part without a token and encodes what it sends', async () => {
    expect(await codeOf(lookupRequest('ab/?c'))).toBe('not_found');
    expect(fake.service.requests[0].path).toBe('/api/req/AB%2F%3FC');
    expect(fake.service.requests[0].query).toEqual({});
  });

  it('drops a report address that is not https', async () => {
    fake.codes.add('ABC234', { status: 'done', reportUrl: 'http://r.tarnel.test/r/ABC234' });
    expect((await lookupRequest('ABC234')).reportUrl).toBeUndefined();
  });

  it.each<[FakeMode, string]>([
    ['rate', 'rate'],
    [{ kind: 'fail', status: 503, body: { error: 5 } }, 'server'],
  ])('a failure (%j) fails with %s', async (mode, code) => {
    fake.service.setMode(mode);
    expect(await codeOf(lookupRequest('ABC234'))).toBe(code);
  });

  it('a hanging lookup is a network failure', async () => {
    expect(await cutOffByTimeLimit(() => lookupRequest('ABC234'))).toBe('net');
  });
});

describe('sendRequestReport', () => {
  it('posts the rendered report with the request code at its end and answers the address', async () => {
    fake.codes.add('ABC234');
    expect(await sendRequestReport(report())).toBe('https://r.tarnel.test/r/ABC234');
    const call = fake.service.requests[0];
    expect([call.method, call.path, call.headers['content-type']]).toEqual(['POST', '/api/req/ABC234/report', 'application/json']);
    expect(Object.entries(call.body as object)).toEqual([['id', 'r1'], ['score', 88], ['reqCode', 'ABC234']]);
  });

  it('without a request code fails at once and sends nothing', async () => {
    expect(await codeOf(sendRequestReport(report({ reqCode: undefined })))).toBe('no_code');
    expect(fake.service.requests).toHaveLength(0);
  });

  it.each([
    ['expired', { expired: true }, 'expired'],
    ['already answered', { status: 'done' }, 'already_done'],
  ])('a request that is %s fails with %s', async (_what, fields, code) => {
    fake.codes.add('ABC234', fields);
    expect(await codeOf(sendRequestReport(report()))).toBe(code);
  });

  it.each<[string, FakeMode, string]>([
    ['an unknown code', 'normal', 'not_found'],
    ['an answer with an http address', { kind: 'raw', status: 200, text: '{"url":"http://r.tarnel.test/r/1"}' }, 'server'],
    ['an answer without an address', { kind: 'fail', status: 200, body: {} }, 'server'],
  ])('%s fails with %s', async (_what, mode, code) => {
    fake.service.setMode(mode);
    expect(await codeOf(sendRequestReport(report()))).toBe(code);
  });

  it('a hanging send is a network failure', async () => {
    expect(await cutOffByTimeLimit(() => sendRequestReport(report()))).toBe('net');
  });

  it('encodes a stored code that is not a request code', async () => {
    await codeOf(sendRequestReport(report({ reqCode: '../../x' })));
    expect(fake.service.requests[0].path).toBe('/api/req/..%2F..%2Fx/report');
  });
});

describe('loadRequests', () => {
  it.each([
    ['nothing stored', null, []],
    ['text that is not JSON', '{', []],
    ['an object', '{"code":"ABC234"}', []],
    ['entries without a code or an https address', '[1,{"url":"https://r.tarnel.test/q/1"},{"code":"ABC234","url":"http://x/"},{"code":"ABC234","url":"https://r.tarnel.test/q/1"}]', ['ABC234']],
  ])('%s', (_what, text, codes) => {
    if (text !== null) localStorage.setItem(REQUESTS_KEY, text);
    expect(loadRequests().map((r) => r.code)).toEqual(codes);
  });
});
