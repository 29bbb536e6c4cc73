import { hostInvoke, type HostEvent } from './host';

/** A download's events, in order: one Started, a Progress per chunk received, one Finished. */
export type DownloadEvent =
  | { event: 'Started'; data: { contentLength: number | null } }
  | { event: 'Progress'; data: { chunkLength: number } }
  | { event: 'Finished' };

export interface Update {
  version: string;
  currentVersion: string;
  notes: string | null;
  date: string | null;
  /** Downloads and verifies the update, then puts it in place of the program. */
  downloadAndInstall(onEvent?: (event: DownloadEvent) => void): Promise<void>;
}

interface HostOffer {
  version: string;
  current_version: string;
  notes: string | null;
  pub_date: string | null;
}

const count = (v: unknown): number | null => (typeof v === 'number' && Number.isFinite(v) && v >= 0 ? v : null);

function downloadEvent(e: HostEvent): DownloadEvent | null {
  const data = (e.data ?? {}) as Record<string, unknown>;
  if (e.event === 'Started') return { event: 'Started', data: { contentLength: count(data.content_length) } };
  if (e.event === 'Progress') return { event: 'Progress', data: { chunkLength: count(data.chunk_length) ?? 0 } };
  if (e.event === 'Finished') return { event: 'Finished' };
  return null;
}

/** The host's offer of a newer version, or null; rejects when the check failed. */
export async function check(): Promise<Update | null> {
  const offer = await hostInvoke<HostOffer | null>('host.updater.check');
  if (!offer || typeof offer.version !== 'string') return null;
  return {
    version: offer.version,
    currentVersion: offer.current_version,
    notes: offer.notes ?? null,
    date: offer.pub_date ?? null,
    async downloadAndInstall(onEvent) {
      await hostInvoke<null>('host.updater.download_and_install', {}, (e) => {
        const event = downloadEvent(e);
        if (event) onEvent?.(event);
      });
    },
  };
}
