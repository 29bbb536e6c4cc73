export type SamplePlatform = 'android' | 'ios' | 'ipad' | null;

export interface SampleQuery {
  platform: SamplePlatform;
  usb: boolean;
  plug: boolean;
}

/** Reads the sample-mode switches from a query string such as "?platform=ios&plug". */
export function readSampleQuery(search: string): SampleQuery {
  const params = new URLSearchParams(search);
  const platform = params.get('platform');
  return {
    platform: platform === 'android' || platform === 'ios' || platform === 'ipad' ? platform : null,
    usb: params.has('usb'),
    plug: params.has('plug'),
  };
}
