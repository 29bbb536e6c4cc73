import type { NetResult } from '../report/report';

export interface StoredNet {
  net: NetResult;
  at: string;
}

export const NET_KEY = 'tarnel.net.v1';
const LEGACY_BENCH_KEY = 'tarnel.bench.v1';

function readRecord(key: string): StoredNet | null {
  try {
    const text = localStorage.getItem(key);
    if (text === null) return null;
    const record = JSON.parse(text) as Partial<StoredNet> | null;
    if (!record || typeof record !== 'object' || !record.net || typeof record.at !== 'string') return null;
    return { net: record.net, at: record.at };
  } catch {
    return null;
  }
}

export function saveNet(record: StoredNet): void {
  try {
    localStorage.setItem(NET_KEY, JSON.stringify(record));
  } catch {
    // A result that cannot be stored is still shown.
  }
}

/** The latest of the stored result, the legacy benchmark record and the last report's result. */
export function latestNet(fromReport: StoredNet | null): StoredNet | null {
  const candidates = [readRecord(NET_KEY), readRecord(LEGACY_BENCH_KEY), fromReport];
  let latest: StoredNet | null = null;
  for (const c of candidates) if (c && (!latest || c.at > latest.at)) latest = c;
  return latest;
}
