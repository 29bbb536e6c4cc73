import { beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';

const invoke = vi.fn<(name: string, args?: object) => Promise<unknown>>();
type Bridge = typeof import('../../../src/bridge/commands');
type Host = typeof import('../../../src/bridge/host-calls');
let bridge: Bridge;
let host: Host;

beforeAll(async () => {
  window.__TARNEL__ = { invoke };
  vi.resetModules();
  bridge = await import('../../../src/bridge/commands');
  host = await import('../../../src/bridge/host-calls');
});

beforeEach(() => {
  invoke.mockReset();
  invoke.mockResolvedValue('answer');
});

describe('inside the native window', () => {
  it('decides it is native when the host bridge exists', async () => {
    expect((await import('../../../src/bridge/host')).isNative).toBe(true);
  });

  it.each<[string, (b: Bridge) => Promise<unknown>, string, object | undefined]>([
    ['deviceInfo', (b) => b.deviceInfo(), 'device_info', undefined],
    ['stressCpu', (b) => b.stressCpu(30), 'stress_cpu', { secs: 30 }],
    ['openSystem', (b) => b.openSystem('apps'), 'open_system', { target: 'apps' }],
    ['revealFile', (b) => b.revealFile('/home/a/x.csv'), 'reveal_file', { path: '/home/a/x.csv' }],
    ['shareAirdrop', (b) => b.shareAirdrop('https://x'), 'share_airdrop', { url: 'https://x' }],
    ['usbSpeed', (b) => b.usbSpeed('E:\\'), 'usb_speed', { mount: 'E:\\' }],
    ['usbVerifyStart', (b) => b.usbVerifyStart('E:\\', 8), 'usb_verify_start', { mount: 'E:\\', maxGb: 8 }],
    ['usbStockAdd', (b) => b.usbStockAdd('SN1', 'h', 'r'), 'usb_stock_add', { key: 'SN1', header: 'h', row: 'r' }],
    ['phoneKeys', (b) => b.phoneKeys('poll'), 'phone_keys', { action: 'poll' }],
  ])('%s sends %s with its arguments', async (_n, run, name, args) => {
    await expect(run(bridge)).resolves.toBe('answer');
    expect(invoke).toHaveBeenCalledWith(name, args);
  });

  it('passes a failure to the caller with the host error text', async () => {
    invoke.mockRejectedValue('device_info failed');
    await expect(bridge.deviceInfo()).rejects.toBe('device_info failed');
  });

  it.each<[string, () => Promise<unknown>, unknown]>([
    ['phoneVibrate', () => bridge.phoneVibrate(), false],
    ['phoneKeys', () => bridge.phoneKeys('start'), []],
    ['saveToDownloads', () => host.saveToDownloads('a.csv', 'x'), null],
    ['openUrl', () => host.openUrl('https://example.com'), undefined],
    ['setFullscreen', () => host.setFullscreen(true), undefined],
  ])('%s never rejects', async (_n, run, fallback) => {
    invoke.mockRejectedValue('boom');
    await expect(run()).resolves.toEqual(fallback);
  });

  it.each<[string, () => Promise<unknown>, string, object | undefined]>([
    ['openUrl', () => host.openUrl('sms:+84901234567'), 'host.opener.open_url', { url: 'sms:+84901234567' }],
    ['setFullscreen', () => host.setFullscreen(false), 'host.window.set_fullscreen', { label: 'main', value: false }],
    ['saveToDownloads', () => host.saveToDownloads('a.csv', 'x;y'), 'save_to_downloads', { name: 'a.csv', content: 'x;y' }],
    ['appVersion', () => host.appVersion(), 'host.app.version', undefined],
  ])('%s calls %s', async (_n, run, name, args) => {
    await run();
    expect(invoke).toHaveBeenCalledWith(name, args);
  });
});

describe('isIpad', () => {
  it.each([
    { platform: 'ios', model: 'iPad Pro 13-inch (M4)', want: true },
    { platform: 'ios', model: 'iPhone 16', want: false },
    { platform: 'macos', model: 'iPad', want: false },
  ])('$platform $model → $want', ({ platform, model, want }) => {
    expect(host.isIpad({ platform, model } as never)).toBe(want);
  });
});
