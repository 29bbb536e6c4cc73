import type { Page } from 'playwright-core';

export interface MediaWatch {
  /** Every camera or microphone track handed to the page has ended. */
  tracksEnded(): Promise<boolean>;
  tracks(): Promise<number>;
  /** Every audio context the page made is closed. */
  contextsClosed(): Promise<boolean>;
}

// Runs in the page before its scripts: records what the page is given, changes nothing.
function watchMedia(options: { refuse: string | null; cameras: number | null }): void {
  const seen = { streams: [] as MediaStream[], contexts: [] as AudioContext[] };
  (window as unknown as { __media: typeof seen }).__media = seen;
  const media = navigator.mediaDevices;
  const ask = media.getUserMedia.bind(media);
  media.getUserMedia = async (constraints) => {
    if (options.refuse) throw new DOMException('refused by the test', options.refuse);
    const stream = await ask(constraints);
    seen.streams.push(stream);
    return stream;
  };
  if (options.cameras !== null) {
    const list = media.enumerateDevices.bind(media);
    const cameras = options.cameras;
    media.enumerateDevices = async () => {
      const others = (await list()).filter((d) => d.kind !== 'videoinput');
      const camera = { kind: 'videoinput', deviceId: '', groupId: '', label: '', toJSON: () => ({}) } as MediaDeviceInfo;
      return [...others, ...Array.from({ length: cameras }, () => camera)];
    };
  }
  const Base = window.AudioContext;
  window.AudioContext = class extends Base {
    constructor(options?: AudioContextOptions) {
      super(options);
      seen.contexts.push(this);
    }
  };
}

/** Watches the page's media; `refuse` makes every request fail with that error name, `cameras` fixes the camera count. */
export async function watchPageMedia(page: Page, options: { refuse?: string; cameras?: number } = {}): Promise<MediaWatch> {
  await page.addInitScript(watchMedia, { refuse: options.refuse ?? null, cameras: options.cameras ?? null });
  type Seen = { __media: { streams: MediaStream[]; contexts: AudioContext[] } };
  return {
    tracksEnded: () => page.evaluate(() => (window as unknown as Seen).__media.streams.flatMap((s) => s.getTracks()).every((t) => t.readyState === 'ended')),
    tracks: () => page.evaluate(() => (window as unknown as Seen).__media.streams.flatMap((s) => s.getTracks()).length),
    contextsClosed: () => page.evaluate(() => (window as unknown as Seen).__media.contexts.every((c) => c.state === 'closed')),
  };
}
