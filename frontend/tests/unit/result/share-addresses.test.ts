import { afterEach, describe, expect, it } from 'vitest';
import { setLang } from '../../../src/i18n/translate';
import { channelAddress, channelsFor } from '../../../src/pages/result/share-addresses';
import type { Report } from '../../../src/report/report';

const report = (platform: string) => ({ device: { platform, model: 'M1' }, grade: 'B', score: 80 }) as unknown as Report;
afterEach(() => setLang('vi'));

describe('share channels', () => {
  it.each([
    ['windows', ['zalo', 'whatsapp', 'email']],
    ['macos', ['zalo', 'whatsapp', 'email', 'sms', 'airdrop']],
    ['android', ['zalo', 'whatsapp', 'email', 'sms']],
    ['ios', ['zalo', 'whatsapp', 'email', 'sms']],
  ])('offers on a %s report: %j', (platform, channels) => {
    expect(channelsFor(report(platform))).toEqual(channels);
  });

  it.each([
    ['android', 'sms:?body=hi%20there'],
    ['ios', 'sms:&body=hi%20there'],
  ])('writes the sms address of a %s report', (platform, address) => {
    expect(channelAddress('sms', report(platform), 'hi there')).toBe(address);
  });

  it.each([
    ['windows', 'https://chat.zalo.me/'],
    ['android', 'https://zalo.me/'],
  ])('opens Zalo for a %s report through an https address only', (platform, address) => {
    expect(channelAddress('zalo', report(platform), 'hi')).toBe(address);
  });

  it('puts the subject and the message into the e-mail address', () => {
    setLang('en');
    expect(channelAddress('email', report('windows'), 'a&b')).toBe('mailto:?subject=Device%20check%20report%3A%20M1&body=a%26b');
  });
});
