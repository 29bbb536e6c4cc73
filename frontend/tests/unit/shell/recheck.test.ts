import { describe, expect, it } from 'vitest';
import type { Report } from '../../../src/report/report';
import { recheckOf } from '../../../src/shell/recheck';

const report = (platform: string, purpose: string, os_name = '') => ({ purpose, device: { platform, os_name } }) as unknown as Report;

describe('check again', () => {
  it.each([
    ['a computer check keeps its purpose', report('windows', 'sell', 'Windows'), { purpose: 'sell' }],
    ['an older quick check becomes a device check', report('windows', 'quick'), { purpose: 'deep' }],
    ['a Mac report starts a check too', report('macos', 'buy', 'macOS'), { purpose: 'buy' }],
    ['an iPhone is read again on the phones page', report('ios', 'buy', 'iOS'), { page: 'iosdev' }],
    ['an Android phone is read again on the phones page', report('android', 'buy', 'Android'), { page: 'iosdev' }],
    ['a Quest headset is read again on the headsets page', report('android', 'buy', 'Horizon OS'), { page: 'vrdev' }],
  ])('%s', (_, r, expected) => {
    expect(recheckOf(r)).toEqual(expected);
  });
});
