import type { NetResult } from '../report/report';
import { SPEED_ENDPOINT } from './speed-config';

export interface SpeedTestOptions {
  endpoint?: string;
  limitMs?: number;
  downloadBytes?: number;
  minBytes?: number;
}

const PINGS = 5;

function downUrl(endpoint: string, bytes: number): string {
  return `${endpoint}/__down?bytes=${bytes}&r=${Math.random()}`;
}

async function pingOnce(endpoint: string): Promise<number> {
  const start = performance.now();
  const answer = await fetch(downUrl(endpoint, 0), { cache: 'no-store' });
  const ms = performance.now() - start;
  await answer.arrayBuffer().catch(() => undefined);
  if (!answer.ok) throw new Error(`ping answered ${answer.status}`);
  return ms;
}

async function medianPing(endpoint: string): Promise<number> {
  const times: number[] = [];
  for (let i = 0; i < PINGS; i++) times.push(await pingOnce(endpoint));
  times.sort((a, b) => a - b);
  return Math.round(times[Math.floor(PINGS / 2)]);
}

/** Bytes received before the end of the body, the limit or a read error. */
async function countBody(answer: Response): Promise<number> {
  if (!answer.body) return 0;
  const reader = answer.body.getReader();
  let bytes = 0;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      bytes += value.byteLength;
    }
  } catch {
    // The limit or a broken line ends the reading; what arrived still counts.
  }
  return bytes;
}

async function download(endpoint: string, limitMs: number, size: number): Promise<{ bytes: number; secs: number }> {
  const abort = new AbortController();
  const timer = setTimeout(() => abort.abort(), limitMs);
  const start = performance.now();
  try {
    const answer = await fetch(downUrl(endpoint, size), { cache: 'no-store', signal: abort.signal });
    const bytes = answer.ok ? await countBody(answer) : 0;
    return { bytes, secs: (performance.now() - start) / 1000 };
  } catch {
    return { bytes: 0, secs: (performance.now() - start) / 1000 };
  } finally {
    clearTimeout(timer);
  }
}

/** Ping and download speed of the internet connection; null when a request fails or too little arrives. */
export async function speedTest(options: SpeedTestOptions = {}): Promise<NetResult | null> {
  const endpoint = options.endpoint ?? SPEED_ENDPOINT;
  const { limitMs = 8000, downloadBytes = 25_000_000, minBytes = 500_000 } = options;
  try {
    const ping = await medianPing(endpoint);
    const { bytes, secs } = await download(endpoint, limitMs, downloadBytes);
    if (bytes < minBytes || secs <= 0) return null;
    return { down_mbps: Math.round((bytes * 8) / secs / 1e6), ping_ms: ping };
  } catch {
    return null;
  }
}
