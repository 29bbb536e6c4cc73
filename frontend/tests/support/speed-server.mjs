// A loopback stand-in for the public speed-test download service.
import { createServer } from 'node:http';

const CHUNK = 64 * 1024;

/**
 * Serves "/__down?bytes=N" on 127.0.0.1. Options: rate (bytes per second, 0 = as fast as possible),
 * delays (ms before answering each successive request), failPing (answer pings with 500), cap (stop
 * after this many bytes and keep the connection open), clamp (serve at most this many bytes, then end).
 */
export async function startSpeedServer(options = {}) {
  const { rate = 0, delays = [], failPing = false, cap = Infinity, clamp = Infinity } = options;
  const requests = [];
  const server = createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const cors = { 'Access-Control-Allow-Origin': '*', 'Access-Control-Allow-Headers': '*', 'Access-Control-Allow-Methods': 'GET' };
    if (req.method === 'OPTIONS') {
      res.writeHead(204, cors).end();
      return;
    }
    if (url.pathname !== '/__down') {
      res.writeHead(404, cors).end();
      return;
    }
    const bytes = Number(url.searchParams.get('bytes') ?? 0);
    const delay = delays[requests.length] ?? 0;
    requests.push({ bytes, r: url.searchParams.get('r') });
    setTimeout(() => answer(res, cors, Math.min(bytes, clamp)), delay);
  });

  function answer(res, cors, bytes) {
    if (bytes === 0 && failPing) {
      res.writeHead(500, cors).end();
      return;
    }
    res.writeHead(200, { ...cors, 'Content-Type': 'application/octet-stream', 'Cache-Control': 'no-store' });
    let sent = 0;
    const limit = Math.min(bytes, cap);
    const chunkSize = rate > 0 ? Math.max(1, Math.min(CHUNK, Math.floor(rate / 20))) : CHUNK;
    const sendMore = () => {
      if (res.destroyed) return;
      if (sent >= limit) {
        if (limit === bytes) res.end();
        return;
      }
      const n = Math.min(chunkSize, limit - sent);
      sent += n;
      const fits = res.write(Buffer.alloc(n));
      if (rate > 0) setTimeout(sendMore, (n / rate) * 1000);
      else if (fits) setImmediate(sendMore);
      else res.once('drain', sendMore);
    };
    sendMore();
  }

  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}`,
    requests,
    close: () =>
      new Promise((resolve) => {
        server.closeAllConnections();
        server.close(resolve);
      }),
  };
}

if (process.argv[1] && import.meta.url === `file://${process.argv[1]}`) {
  const running = await startSpeedServer({ rate: Number(process.env.RATE ?? 0) });
  console.log(running.url);
}
