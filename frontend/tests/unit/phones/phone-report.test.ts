import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { setLang } from '../../../src/i18n/lang';
import { androidReport, iosReport } from '../../../src/pages/phones/phone-report';
import { resultGroups } from '../../../src/report/result-groups';
import { renderReport } from '../../../src/share/render-report';
import { shownDevices, stockAdditions } from '../../../src/pages/phones/phone-lists';
import { iphone, pixel, quest } from '../../support/phone-devices';

const NOW = Date.parse('2026-12-01T10:00:00Z');
const battery = (health_pct: number | null) => ({ ...iphone().battery!, health_pct });

describe('phone reports', () => {
  it.each([
    ['good battery', 85.4, 100, 'A', []],
    ['worn at 79.9 %', 79.9, 88, 'B', ['iss.batWorn']],
    ['to replace at 69.9 %', 69.9, 75, 'B', ['iss.batReplace']],
    ['no battery health', null, 100, 'A', []],
  ])('an iPhone with a %s scores %d', (_name, health, score, grade, keys) => {
    const r = iosReport(iphone({ battery: battery(health) }), NOW);
    expect([r.score, r.grade, r.deductions.map((d) => d.key)]).toEqual([score, grade, keys]);
    expect(r.device.battery === null).toBe(health === null);
  });

  it('writes an iPhone as a device record', () => {
    const r = iosReport(iphone(), NOW);
    expect(r.device).toEqual({
      platform: 'ios', model: 'iPhone 14 Pro', serial_masked: 'F2LX••••DEF', os_name: 'iOS', os_version: 'iOS 17.5.1', cpu: '', cores: 0, ram_gb: 0,
      disks: [{ name: 'internal', mount: '/', total_gb: 128, avail_gb: 41.26, kind: 'ssd' }],
      battery: { health_pct: 85.4, cycles: 412, design_wh: 0, full_wh: 0, charge_pct: 64, os_reported_pct: null, grade: 'good' },
    });
    expect([r.purpose, r.createdAt, r.checks, r.manual, r.win]).toEqual(['buy', '2026-12-01T10:00:00.000Z', [], {}, null]);
  });

  it.each([
    ['a phone with a signed-in account', pixel({ google_accounts: 1, security_patch: '2026-11-05' }), 'Android', '14 · 2026-11-05', ['res.frpAccounts']],
    ['a headset', quest(), 'Horizon OS', '12', []],
  ])('%s', (_name, device, osName, osVersion, alerts) => {
    const r = androidReport(device, NOW);
    expect([r.score, r.device.os_name, r.device.os_version, r.alerts]).toEqual([100, osName, osVersion, alerts]);
  });

  it('leaves out a disk of unknown size and the free space nobody read', () => {
    expect(androidReport(pixel({ storage_gb: null }), NOW).device.disks).toEqual([]);
    expect(androidReport(pixel({ storage_free_gb: null }), NOW).device.disks).toEqual([{ name: 'internal', mount: '/data', total_gb: 128, kind: 'ssd' }]);
  });
});

describe('what the phone page read reaches the report', () => {
  beforeEach(() => setLang('en'));
  afterEach(() => setLang('vi'));

  it('costs a phone with a 31-month-old security patch its points and names the patch', () => {
    const r = androidReport(pixel({ security_patch: '2024-05-01', google_accounts: 3 }), NOW);
    expect([r.score, r.grade, r.deductions]).toEqual([90, 'A', [{ key: 'iss.patchOld', vars: { n: '31' }, points: 10 }]]);
    expect(r.alerts).toEqual(['res.frpAccounts']);
    const patch = resultGroups(r).hw.find((line) => line.key === 'patch');
    expect([patch?.tone, patch?.text]).toEqual(['warn', '31 months old']);
    expect(renderReport(r).title).toBe('Works well, security patch is 31 months old');
  });

  it('claims no screen lock either way, since the cable cannot read it', () => {
    const groups = resultGroups(androidReport(pixel(), NOW));
    expect(groups.lock.map((line) => line.key)).not.toContain('screen_lock');
    expect(groups.notChecked.find((line) => line.key === 'screen_lock')?.text).toBe("Couldn't check");
  });

  it.each([
    { name: 'measured by the maker', est: false, sub: 'Health 86.4% (measured by the maker) · 301 cycles' },
    { name: 'estimated', est: true, sub: 'Estimated health ≈86% · 301 cycles' },
  ])('gives the Android battery line in the words of the phone page: $name', ({ est, sub }) => {
    const line = resultGroups(androidReport(pixel({ battery: { ...pixel().battery!, health_est: est } }), NOW)).hw.find((l) => l.key === 'battery');
    expect([line?.text, line?.sub]).toEqual(['Good', sub]);
  });

  it("carries a headset's charge though its health is unknown", () => {
    const r = androidReport(quest({ battery: { ...quest().battery!, level_pct: 64 } }), NOW);
    const line = resultGroups(r).notChecked.find((l) => l.key === 'battery');
    expect([line?.text, line?.sub]).toEqual(['Not readable', '64% charged']);
    const battery = renderReport(r).specs.find((s) => s.title === 'Battery');
    expect(battery?.rows).toEqual([['Battery', '64% charged'], ['Real health', 'Not readable']]);
    expect(JSON.stringify(renderReport(r))).not.toContain('No battery');
  });
});

describe('shown devices and stock additions', () => {
  const lists = {
    apple: [iphone(), iphone({ status: 'no_usbmuxd', udid: '' }), iphone({ status: 'locked', udid: 'x' })],
    android: [pixel(), quest(), pixel({ status: 'unauthorized', serial: 'U1' }), pixel({ status: 'no_adb', serial: '' }),
      pixel({ serial: 'NOID', ids: { serial: '', imei: [], wifi_mac: '', bt_mac: '', model_number: '' } })],
  };

  it.each([
    [false, ['00008120-001A2B3C4D5E', 'x'], ['1A2B3C4D', '2G0YC5ZF9B', 'U1', 'NOID']],
    [true, ['00008120-001A2B3C4D5E', 'x'], ['2G0YC5ZF9B', 'U1']],
  ])('headset page %s', (vr, apple, android) => {
    const shown = shownDevices(lists, vr);
    expect(shown.apple.map((d) => d.udid)).toEqual(apple);
    expect(shown.android.map((d) => d.serial)).toEqual(android);
  });

  it('adds readable devices with a serial or an IMEI, Apple first', () => {
    expect(stockAdditions(shownDevices(lists, false)).map((e) => [e.model, e.os, e.battery_pct])).toEqual([
      ['iPhone 14 Pro', 'iOS 17.5.1', 85.4], ['Pixel 8', '14', 86.4], ['Meta Quest 3', '12', null],
    ]);
  });
});

describe('what a phone report says it could not read', () => {
  beforeEach(() => setLang('en'));
  afterEach(() => setLang('vi'));
  const healthless = { ...pixel().battery!, health_pct: null };
  const fresh = { security_patch: '2026-11-05' };

  it.each([
    { name: 'a fully read phone, its screen lock listed but never read', report: () => androidReport(pixel(fresh), NOW), title: 'Device is in good shape, nothing to flag' },
    { name: 'an unreadable patch', report: () => androidReport(pixel({ security_patch: 'soon' }), NOW), title: "Check incomplete, couldn't check: security patch" },
    { name: 'a headset whose battery health was not read', report: () => androidReport(quest({ security_patch: '2026-11-05' }), NOW), title: "Check incomplete, couldn't check: battery" },
    { name: 'a phone with neither health nor storage', report: () => androidReport(pixel({ ...fresh, battery: healthless, storage_gb: null }), NOW), title: "Check incomplete, couldn't check: battery, storage" },
    { name: 'an iPhone', report: () => iosReport(iphone(), NOW), title: 'Device is in good shape, nothing to flag' },
  ])('$name', ({ report, title }) => {
    const rendered = renderReport(report());
    expect(rendered.title).toBe(title);
    expect(rendered.groups.find((g) => g.title.startsWith('Not checked'))?.items.map((i) => i.name)).toEqual(
      expect.arrayContaining(report().device.android ? ['Screen lock'] : []),
    );
  });

  it('prints the patch date once, and the storage the page read', () => {
    const text = JSON.stringify(renderReport(androidReport(pixel({ security_patch: '2026-11-05' }), NOW)));
    expect(text.split('2026-11-05')).toHaveLength(2);
    const apple = renderReport(iosReport(iphone({ storage_gb: 256, storage_free_gb: 64 }), NOW));
    expect(apple.groups.flatMap((g) => g.items).find((i) => i.name === 'Internal storage')?.text).toBe('64 GB free of 256 GB');
  });
});
