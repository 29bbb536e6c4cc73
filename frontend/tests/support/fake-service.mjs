// A loopback stand-in for the maker's web service. Each feature adds its own routes; the service
// itself answers CORS for the page's origin and can be told to fail, rate-limit or hang.
import { createServer } from 'node:http';

/**
 * routes: list of { method, path (string or RegExp), answer(req) } where req is
 * { method, path, query, headers, body (parsed JSON or null), text, match } and answer returns
 * { status?, body? } (body written as JSON). `origin` is the only origin CORS lets in (default any).
 */
export async function startFakeService({ routes = [], origin = '*' } = {}) {
  const requests = [];
  let mode = { kind: 'normal' };
  const hung = new Set();

  const cors = (req) => {
    const asked = req.headers.origin;
    const allowed = origin === '*' ? '*' : asked === origin ? origin : null;
    return allowed
      ? { 'Access-Control-Allow-Origin': allowed, 'Access-Control-Allow-Headers': 'Content-Type', 'Access-Control-Allow-Methods': 'GET, POST', Vary: 'Origin' }
      : {};
  };

  const server = createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    if (req.method === 'OPTIONS') {
      res.writeHead(204, cors(req)).end();
      return;
    }
    let text = '';
    req.setEncoding('utf8');
    req.on('data', (c) => (text += c));
    req.on('end', () => {
      let body = null;
      try { body = text ? JSON.parse(text) : null; } catch { body = null; }
      const call = { method: req.method, path: url.pathname, query: Object.fromEntries(url.searchParams), headers: req.headers, body, text };
      requests.push(call);
      const send = (status, answer) => {
        const headers = { ...cors(req), 'Content-Type': 'application/json', 'Cache-Control': 'no-store' };
        res.writeHead(status, headers).end(typeof answer === 'string' ? answer : JSON.stringify(answer ?? {}));
      };
      if (mode.kind === 'hang') {
        hung.add(res);
        res.on('close', () => hung.delete(res));
        return;
      }
      if (mode.kind === 'rate') return send(429, mode.body ?? { error: 'rate' });
      if (mode.kind === 'fail') return send(mode.status ?? 500, mode.body ?? {});
      if (mode.kind === 'raw') return send(mode.status ?? 200, mode.text ?? '');
      const route = routes.find((r) => r.method === req.method && (typeof r.path === 'string' ? r.path === url.pathname : r.path.test(url.pathname)));
      if (!route) return send(404, { error: 'not_found' });
      const match = typeof route.path === 'string' ? null : url.pathname.match(route.path);
      try {
        const { status = 200, body: answer } = route.answer({ ...call, match }) ?? {};
        send(status, answer);
      } catch (e) {
        send(500, { error: String(e) });
      }
    });
  });

  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}`,
    requests,
    /** normal | hang | rate (429) | fail ({status, body}) | raw ({status, text}: a body that may not be JSON) */
    setMode(next) { mode = typeof next === 'string' ? { kind: next } : next; },
    close() {
      for (const res of hung) res.destroy();
      server.closeAllConnections?.();
      return new Promise((resolve) => server.close(() => resolve()));
    },
  };
}
