// Request codes on the loopback fake service: create, look up, send a report; kept in memory.
const ALPHABET = 'ABCDEFGHJKLMNPQRSTUVWXYZ23456789';

/** link: where the fake says a request and a report live (https unless a test asks otherwise). */
export function requestRoutes({ link = 'https://r.tarnel.test' } = {}) {
  const store = new Map();
  let drawn = 0;
  const draw = () => {
    let n = drawn++ * 7919 + 104729;
    let code = '';
    for (let i = 0; i < 6; i++, n = Math.floor(n / ALPHABET.length)) code += ALPHABET[n % ALPHABET.length];
    return code;
  };
  const find = (match) => store.get(decodeURIComponent(match[1]).toUpperCase());

  const routes = [
    {
      method: 'POST',
      path: '/api/req',
      answer({ body }) {
        const code = draw();
        const request = { code, url: `${link}/q/${code}`, token: `tok-${code}`, note: body?.note?.trim() || null, lang: body?.lang, createdAt: new Date().toISOString(), status: 'waiting', expired: false };
        store.set(code, request);
        return { body: { code, url: request.url, token: request.token, expiresAt: '2030-01-01T00:00:00.000Z' } };
      },
    },
    {
      method: 'GET',
      path: /^\/api\/req\/([^/]+)$/,
      answer({ match }) {
        const r = find(match);
        if (!r) return { status: 404, body: { error: 'not_found' } };
        const { code, status, reportUrl, doneAt, expired, note, createdAt } = r;
        return { body: { code, status, reportUrl, doneAt, expired, note, createdAt } };
      },
    },
    {
      method: 'POST',
      path: /^\/api\/req\/([^/]+)\/report$/,
      answer({ match, body }) {
        const r = find(match);
        if (!r) return { status: 404, body: { error: 'not_found' } };
        if (r.expired) return { status: 410, body: { error: 'expired' } };
        if (r.status === 'done') return { status: 409, body: { error: 'already_done' } };
        Object.assign(r, { status: 'done', report: body, reportUrl: `${link}/r/${r.code}`, doneAt: new Date().toISOString() });
        return { body: { url: r.reportUrl } };
      },
    },
  ];

  return {
    routes,
    store,
    /** Puts a request in place as if another machine had made it. */
    add(code, fields = {}) {
      const request = { code, url: `${link}/q/${code}`, token: `tok-${code}`, note: null, createdAt: '2026-12-01T08:00:00.000Z', status: 'waiting', expired: false, ...fields };
      store.set(code, request);
      return request;
    },
  };
}
