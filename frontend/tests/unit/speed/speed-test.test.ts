// @vitest-environment node
import { afterEach, describe, expect, it } from 'vitest';
import { speedTest } from '../../../src/speed/speed-test';
import { startSpeedServer } from '../../support/speed-server.mjs';

type Server = Awaited<ReturnType<typeof startSpeedServer>>;
let server: Server | undefined;
afterEach(async () => {
  await server?.close();
  server = undefined;
});

describe('speedTest against a loopback server', () => {
  it('takes the third-fastest of five pings, so slow ones do not count', async () => {
    server = await startSpeedServer({ delays: [500, 500, 60, 30, 30] });
    const result = await speedTest({ endpoint: server.url, downloadBytes: 600_000, minBytes: 500_000 });
    expect(result).not.toBeNull();
    // Sorted [30, 30, 60, 500, 500]: the median is 60; the mean would be 224, the fastest 30.
    expect(result!.ping_ms).toBeGreaterThanOrEqual(60);
    expect(result!.ping_ms).toBeLessThan(200);
    const pings = server.requests.slice(0, 5);
    expect(pings.map((p) => p.bytes)).toEqual([0, 0, 0, 0, 0]);
    expect(new Set(pings.map((p) => p.r)).size).toBe(5);
    expect(server.requests[5].bytes).toBe(600_000);
  });

  it('a download cut off by the limit still gives a speed from what arrived', async () => {
    server = await startSpeedServer({ rate: 2_000_000 });
    const result = await speedTest({ endpoint: server.url, limitMs: 600, downloadBytes: 25_000_000, minBytes: 500_000 });
    expect(result).not.toBeNull();
    // About 2 MB/s arrived for 0.6 s: 16 Mbps, give or take the loopback's timing.
    expect(result!.down_mbps).toBeGreaterThan(8);
    expect(result!.down_mbps).toBeLessThan(24);
  });

  it.each([
    ['too few bytes before the limit', { rate: 200_000 }, { limitMs: 500 }],
    ['a line that stalls after 100 KB', { cap: 100_000 }, { limitMs: 500 }],
    ['a failed ping', { failPing: true }, {}],
  ])('%s gives null', async (_, serverOptions, testOptions) => {
    server = await startSpeedServer(serverOptions);
    const result = await speedTest({ endpoint: server.url, downloadBytes: 5_000_000, minBytes: 500_000, ...testOptions });
    expect(result).toBeNull();
  });

  it('an unreachable service gives null and never rejects', async () => {
    server = await startSpeedServer();
    const { url } = server;
    await server.close();
    server = undefined;
    await expect(speedTest({ endpoint: url })).resolves.toBeNull();
  });
});
