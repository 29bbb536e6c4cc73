import { describe, expect, it } from 'vitest';
import type { PageId } from '../../../src/pages/page-id';
import { navGroups, pageTitleKey, tabOwner } from '../../../src/shell/nav-tree';
import { sidebarBadges, staleAppCount } from '../../../src/shell/badges';
import type { CrashSummary, DeviceInfo, InstalledApp, SecurityCheck } from '../../../src/bridge/records';

const ids = (mac: boolean, mobile: boolean) => navGroups(mac, mobile).map((g) => g.map((i) => i.id));

describe('navigation tree', () => {
  it.each([
    { mac: false, mobile: false, groups: [['overview', 'deep', 'specs', 'security'], ['storage', 'crashes'], ['iosdev', 'vrdev', 'stock', 'remote'], ['reports', 'assistant']] },
    { mac: false, mobile: true, groups: [['overview', 'deep', 'specs'], ['remote'], ['reports', 'assistant']] },
  ])('groups with mobile=$mobile', ({ mac, mobile, groups }) => {
    expect(ids(mac, mobile)).toEqual(groups);
  });

  it.each<{ page: PageId; mac: boolean; mobile: boolean; owner: string | null }>([
    { page: 'monitor', mac: false, mobile: false, owner: 'overview' },
    { page: 'monitor', mac: false, mobile: true, owner: null },
    { page: 'graphics', mac: false, mobile: false, owner: 'specs' },
    { page: 'graphics', mac: true, mobile: false, owner: null },
    { page: 'large', mac: false, mobile: false, owner: 'storage' },
    { page: 'thermal', mac: false, mobile: false, owner: 'crashes' },
    { page: 'history', mac: false, mobile: false, owner: 'reports' },
    { page: 'lock', mac: false, mobile: true, owner: null },
    { page: 'settings', mac: false, mobile: false, owner: null },
  ])('$page belongs to $owner (mac=$mac, mobile=$mobile)', ({ page, mac, mobile, owner }) => {
    expect(tabOwner(page, navGroups(mac, mobile))?.id ?? null).toBe(owner);
  });

  it.each<{ page: PageId; mac: boolean; mobile: boolean; key: string }>([
    { page: 'battery', mac: false, mobile: true, key: 'item.battery' },
    { page: 'battery', mac: false, mobile: false, key: 'nav.battery' },
    { page: 'lock', mac: true, mobile: false, key: 'nav.lockMac' },
    { page: 'lock', mac: false, mobile: true, key: 'nav.lockWin' },
    { page: 'upgrade', mac: true, mobile: false, key: 'nav.upgradeMac' },
    { page: 'upgrade', mac: false, mobile: false, key: 'nav.upgradeWin' },
    { page: 'settings', mac: false, mobile: false, key: 'nav.settings' },
  ])('title of $page (mac=$mac, mobile=$mobile) is $key', ({ page, mac, mobile, key }) => {
    expect(pageTitleKey(page, mac, mobile)).toBe(key);
  });
});

const check = (id: string, status: string): SecurityCheck => ({ id, status, detail: '', source: 'auto' });
const crashes = (system: number) => ({ system }) as CrashSummary;
const withBattery = (grade: string) => ({ battery: { grade } }) as DeviceInfo;

describe('sidebar badges', () => {
  it.each<{ name: string; crashes: CrashSummary | null; checks: SecurityCheck[] | null; device: DeviceInfo | null; want: Record<string, string> }>([
    { name: 'nothing loaded', crashes: null, checks: null, device: null, want: {} },
    { name: 'no system crashes', crashes: crashes(0), checks: [], device: null, want: {} },
    { name: 'system crashes counted', crashes: crashes(3), checks: [], device: null, want: { crashes: '3' } },
    {
      name: 'lock checks that are flagged, activation lock and non-lock checks left out',
      crashes: null,
      checks: [
        check('entra_ad', 'detected'),
        check('bitlocker', 'off'),
        check('mdm', 'not_detected'),
        check('activation_lock', 'warn'),
        check('firewall', 'off'),
        check('sip', 'warn'),
      ],
      device: null,
      want: { security: '3' },
    },
    { name: 'battery to replace', crashes: null, checks: null, device: withBattery('replace'), want: { overview: '!' } },
    { name: 'worn battery has no badge', crashes: null, checks: null, device: withBattery('worn'), want: {} },
  ])('$name', ({ crashes: c, checks, device, want }) => {
    expect(sidebarBadges(c, checks, device)).toEqual(want);
  });
});

describe('stale apps', () => {
  const now = 1_800_000_000;
  const app = (last_used: number | null, system = false) => ({ last_used, system }) as InstalledApp;
  const apps = [app(null), app(now - 7_776_001), app(now - 7_776_000), app(now - 10), app(null, true)];
  it.each([
    { mac: true, want: 2 },
    { mac: false, want: 0 },
  ])('mac=$mac counts $want', ({ mac, want }) => {
    expect(staleAppCount(apps, mac, now)).toBe(want);
  });
});
