import { isNative } from '../../bridge/host';
import { restartApp } from '../../bridge/host-calls';
import type { Update } from '../../bridge/updater';

export interface UpdateOffer {
  version: string;
  /** Downloads, installs and restarts; `progress` hears whole percents while the length is known. */
  install: (progress: (pct: number) => void) => Promise<void>;
}

async function install(update: Update, progress: (pct: number) => void): Promise<void> {
  let total = 0;
  let received = 0;
  await update.downloadAndInstall((e) => {
    if (e.event === 'Started') total = e.data.contentLength ?? 0;
    if (e.event !== 'Progress') return;
    received += e.data.chunkLength;
    if (total > 0) progress(Math.round((received / total) * 100));
  });
  await restartApp();
}

/** What a failed check met: no answer from the update address, an error status, or no usable manifest. */
export type CheckFailure = 'unreachable' | 'server' | 'manifest' | 'other';

const FAILURE_KINDS: [string, CheckFailure][] = [
  ['unreachable: ', 'unreachable'],
  ['server error: ', 'server'],
  ['not a manifest: ', 'manifest'],
];

/** The kind of a failed check, read from how the host's error text begins. */
export function checkFailure(reason: unknown): CheckFailure {
  const text = typeof reason === 'string' ? reason : reason instanceof Error ? reason.message : '';
  return FAILURE_KINDS.find(([start]) => text.startsWith(start))?.[1] ?? 'other';
}

/**
 * The newer version the host offers, or null when there is none (always in a browser). A check that
 * failed rejects (see checkFailure): it is no proof of being up to date.
 */
export async function checkUpdate(): Promise<UpdateOffer | null> {
  if (!isNative) return null;
  const { check } = await import('../../bridge/updater');
  const update = await check();
  if (!update) return null;
  return { version: update.version, install: (progress) => install(update, progress) };
}
