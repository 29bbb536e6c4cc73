// The share upload and the send-to-request routes of the loopback web service.

/**
 * state.linkBase: where the answered links point (tests change it to hand out a non-https link);
 * state.done / state.expired: request codes that refuse a report.
 */
export function shareRoutes() {
  const state = { linkBase: 'https://r.tarnel.app/', done: new Set(), expired: new Set(), uploads: [], sent: [] };
  let next = 0;
  const routes = [
    {
      method: 'POST',
      path: '/api/r',
      answer: ({ body }) => {
        if (!body || body.v !== 1) return { status: 400, body: { error: 'bad_report' } };
        state.uploads.push(body);
        const id = `s${++next}`;
        const expiresAt = new Date(Date.now() + 7 * 86_400_000).toISOString();
        return { body: { id, url: `${state.linkBase}${id}`, expiresAt } };
      },
    },
    {
      method: 'POST',
      path: /^\/api\/req\/([^/]+)\/report$/,
      answer: ({ body, match }) => {
        const code = decodeURIComponent(match[1]);
        if (state.expired.has(code)) return { status: 410, body: { error: 'expired' } };
        if (state.done.has(code)) return { status: 409, body: { error: 'already_done' } };
        if (!body || body.reqCode !== code) return { status: 400, body: { error: 'bad_report' } };
        state.done.add(code);
        state.sent.push(body);
        return { body: { url: `${state.linkBase}q/${code}` } };
      },
    },
  ];
  return { routes, state };
}
