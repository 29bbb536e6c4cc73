import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { InstalledApp, StorageScan } from '../../../src/bridge/records';

interface Pending<T> {
  resolve: (value: T) => void;
  reject: (error: unknown) => void;
}

const pending = { scans: [] as Pending<StorageScan | null>[], lists: [] as Pending<InstalledApp[] | null>[] };

function deferred<T>(into: Pending<T>[]): Promise<T> {
  return new Promise<T>((resolve, reject) => into.push({ resolve, reject }));
}

vi.mock('../../../src/bridge/commands', () => ({
  storageScan: vi.fn(() => deferred(pending.scans)),
  listApps: vi.fn(() => deferred(pending.lists)),
}));

const { storageScan, listApps } = await import('../../../src/bridge/commands');
const { runScan, scanRunning } = await import('../../../src/pages/storage/scan-run');
const { refreshApps } = await import('../../../src/pages/storage/refresh-apps');

const SCAN: StorageScan = { total_bytes: 10, free_bytes: 4, categories: [], large_files: [], ms: 1 };
const app = (id: string) => ({ id, name: id, version: null, publisher: null, bytes: 1, last_used: null, installed: null, store: false, system: false });

beforeEach(() => {
  pending.scans.length = 0;
  pending.lists.length = 0;
  vi.mocked(storageScan).mockClear();
  vi.mocked(listApps).mockClear();
});

describe('runScan', () => {
  it('joins a scan under way instead of starting a second one', async () => {
    const first = runScan();
    const second = runScan();
    expect(storageScan).toHaveBeenCalledTimes(1);
    expect(scanRunning()).not.toBeNull();
    pending.scans[0].resolve(SCAN);
    expect(await first).toEqual(SCAN);
    expect(await second).toEqual(SCAN);
    expect(scanRunning()).toBeNull();
  });

  it.each([
    { name: 'a rejected scan', settle: (p: Pending<StorageScan | null>) => p.reject('scan failed') },
    { name: 'a null answer', settle: (p: Pending<StorageScan | null>) => p.resolve(null) },
  ])('gives null for $name and lets the next press scan again', async ({ settle }) => {
    const run = runScan();
    settle(pending.scans[0]);
    expect(await run).toBeNull();
    void runScan();
    expect(storageScan).toHaveBeenCalledTimes(2);
    pending.scans[1].resolve(SCAN);
  });
});

describe('refreshApps', () => {
  it('empties the list at once and stores the answer', async () => {
    const setApps = vi.fn();
    const done = refreshApps(setApps);
    expect(setApps.mock.calls).toEqual([[null]]);
    pending.lists[0].resolve([app('a')]);
    await done;
    expect(setApps.mock.calls).toEqual([[null], [[app('a')]]]);
  });

  it('stores an empty list when the call fails', async () => {
    const setApps = vi.fn();
    const done = refreshApps(setApps);
    pending.lists[0].reject('list_apps failed');
    await done;
    expect(setApps.mock.calls.at(-1)).toEqual([[]]);
  });

  it('keeps only the newest request when an older answer arrives last', async () => {
    const setApps = vi.fn();
    const older = refreshApps(setApps);
    const newer = refreshApps(setApps);
    pending.lists[1].resolve([app('new')]);
    await newer;
    pending.lists[0].resolve([app('old')]);
    await older;
    expect(setApps.mock.calls).toEqual([[null], [null], [[app('new')]]]);
  });
});
