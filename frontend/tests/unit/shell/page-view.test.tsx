import { act } from 'react';
import { beforeAll, describe, expect, it, vi } from 'vitest';
import { translate } from '../../../src/i18n/translate';
import type { PageProps } from '../../../src/pages/page-props';
import type { Report } from '../../../src/report/report';
import { navGroups } from '../../../src/shell/nav-tree';
import type { PageRecord } from '../../../src/shell/page-history';
import { followsLive, LATER_PARTS, pageContent, pagePlace } from '../../../src/shell/page-view';
import { fixtureReport } from '../../support/fixture-report';
import { englishRootPerTest } from '../support/english-root';

const root = englishRootPerTest();
// The pages' code is loaded apart from the shell's; rendered below as if already loaded.
// Every page's code loaded at once, so each renders without suspending.
beforeAll(() => Promise.all(LATER_PARTS.map((part) => part.preload())));

const props = (over: Partial<PageProps> = {}): PageProps =>
  ({ device: null, checks: null, deep: null, win: null, crashes: null, live: null, hist: [], last: null, mac: false, mobile: false, nav: vi.fn(), ...over }) as PageProps;
const ops = { settings: { lang: 'en' as const, theme: 'system' as const }, change: vi.fn(), finish: vi.fn() };
// A report whose every automatic check was made: the Windows fixture machine, scored for one driver error.
const report = fixtureReport({ id: 'TN-1', purpose: 'deep', grade: 'B', score: 80, deductions: [{ key: 'iss.driver', points: 7 }], alerts: [] });

/** Renders the content of a record and reads back what a person would see of its structure. */
function show(record: PageRecord, over: Partial<PageProps> = {}) {
  const p = props(over);
  root.render(<>{pageContent(record, navGroups(p.mac, p.mobile), p, ops)}</>);
  const host = root.host();
  const all = (css: string) => [...host.querySelectorAll<HTMLElement>(css)];
  return {
    headings: all('.pghead h1, .pghead h2').map((h) => h.textContent),
    parts: all('section[id^="part-"]').map((s) => s.id.slice('part-'.length)),
    folds: all('section[id^="part-"]').map((s) => s.querySelector('button[aria-expanded]')?.textContent ?? null),
    pills: all('.tabs-pill button').map((b) => `${b.dataset.tab}:${b.textContent}${b.getAttribute('aria-current') ? '*' : ''}`),
    host,
  };
}

const t = (key: string) => translate(key);

describe('page view', () => {
  it.each<{ record: PageRecord; mobile?: boolean; mac?: boolean; title: string; selected: string }>([
    { record: { page: 'overview' }, title: 'nav.overview', selected: 'overview' },
    { record: { page: 'monitor' }, title: 'nav.overview', selected: 'overview' },
    { record: { page: 'battery' }, mobile: true, title: 'nav.overview', selected: 'overview' },
    { record: { page: 'monitor' }, mobile: true, title: 'nav.monitor', selected: 'monitor' },
    { record: { page: 'graphics' }, title: 'det.title', selected: 'specs' },
    { record: { page: 'specs' }, mac: true, title: 'det.title', selected: 'specs' },
    { record: { page: 'upgrade' }, mac: true, title: 'nav.upgradeMac', selected: 'upgrade' },
    { record: { page: 'apps' }, title: 'nav.storageUsb', selected: 'storage' },
    { record: { page: 'iosdev' }, title: 'nav.iosdev', selected: 'iosdev' },
    { record: { page: 'settings' }, title: 'nav.settings', selected: 'settings' },
    { record: { page: 'test', purpose: 'buy' }, title: 'purpose.buy', selected: 'deep' },
    { record: { page: 'result', report }, title: 'nav.result', selected: 'reports' },
  ])('$record.page (mac=$mac, mobile=$mobile) is titled $title', ({ record, mobile = false, mac = false, title, selected }) => {
    expect(pagePlace(record, navGroups(mac, mobile), mac, mobile)).toEqual({ titleKey: title, selected });
  });

  it.each<{ record: PageRecord; mac?: boolean; headings: string[]; parts: string[] }>([
    // Without the Windows facts the graphics and upgrade parts show their loading card alone.
    { record: { page: 'graphics' }, headings: ['det.title'], parts: ['specs', 'graphics', 'upgrade'] },
    { record: { page: 'specs' }, mac: true, headings: ['det.title'], parts: [] },
    { record: { page: 'apps' }, headings: ['sto.title', 'nav.apps', 'nav.usb'], parts: ['storage', 'large', 'apps', 'usb'] },
    { record: { page: 'iosdev' }, headings: ['nav.iosdev'], parts: [] },
    { record: { page: 'settings' }, headings: ['nav.settings'], parts: [] },
    { record: { page: 'result', report }, headings: [], parts: [] },
    { record: { page: 'tests' }, headings: ['nav.deep', 'nav.tests'], parts: ['deep', 'tests'] },
    { record: { page: 'lock' }, headings: ['secp.title', 'nav.lock'], parts: ['security', 'lock'] },
  ])('$record.page (mac=$mac) shows $headings', ({ record, mac = false, headings, parts }) => {
    const view = show(record, { mac });
    expect(view.headings).toEqual(headings.map(t));
    expect(view.parts).toEqual(parts);
  });

  it('folds only the tabs that have a fold label, opening the one asked for', () => {
    expect(show({ page: 'crashes' }).folds).toEqual([null, 'Show startup', null]);
    expect(show({ page: 'startup' }).folds).toEqual([null, 'Hide startup', null]);
  });

  it.each([
    { page: 'monitor' as const, mobile: false, pills: ['overview:Overview', 'battery:Battery', 'monitor:Live monitor*'], heading: 'nav.monitor' },
    { page: 'overview' as const, mobile: true, pills: ['overview:Overview*', 'battery:Battery'], heading: 'nav.overview' },
  ])('shows the overview tabs one at a time as a pill row (mobile=$mobile)', ({ page, mobile, pills, heading }) => {
    const nav = vi.fn();
    const view = show({ page }, { mobile, nav });
    expect(view.pills).toEqual(pills);
    expect(view.headings).toEqual([t(heading)]);
    act(() => view.host.querySelector<HTMLElement>('.tabs-pill [data-tab="battery"]')!.click());
    expect(nav).toHaveBeenCalledWith('battery');
  });

  it('shows nothing of a guided check until the device is known', () => {
    expect(show({ page: 'test', purpose: 'deep' }).host.childElementCount).toBe(0);
  });

  it.each([
    { platform: 'windows', os_name: 'Windows', nav: null, start: 'deep' },
    { platform: 'ios', os_name: 'iOS', nav: 'iosdev', start: null },
  ])('check again on a $platform report: page $nav, check $start', ({ platform, os_name, nav, start }) => {
    const spies = { nav: vi.fn(), start: vi.fn() };
    const shown = { ...report, device: { ...report.device, platform, os_name } } as Report;
    const view = show({ page: 'result', report: shown }, spies);
    act(() => view.host.querySelector<HTMLElement>('[data-action="recheck"]')!.click());
    expect(spies.nav.mock.calls).toEqual(nav ? [[nav]] : []);
    expect(spies.start.mock.calls).toEqual(start ? [[start]] : []);
  });

  it('says so when the device answered without data, as it will not come', () => {
    const view = show({ page: 'test', purpose: 'deep' }, { unread: { device: true } });
    expect(view.host.querySelector('[data-unread]')?.textContent).toBe("This couldn't be read on this computer.");
  });

  it('shows a finished report by its score', () => {
    const view = show({ page: 'result', report });
    expect(view.host.querySelector('[data-report] [data-score]')?.textContent).toBe('80');
    expect(view.host.querySelector('[data-result-head] h1')?.textContent).toBe('Works well, driver errors');
  });
});

describe('pages that follow the live samples', () => {
  it.each<{ record: PageRecord; mobile?: boolean; follows: boolean }>([
    // The overview's live cards follow the samples themselves.
    { record: { page: 'overview' }, follows: false },
    { record: { page: 'monitor' }, follows: true },
    { record: { page: 'monitor' }, mobile: true, follows: true },
    // The overview's item shows its tabs one at a time: the monitor beside it draws nothing here.
    { record: { page: 'battery' }, follows: false },
    { record: { page: 'settings' }, follows: false },
    { record: { page: 'crashes' }, follows: false },
    { record: { page: 'result', report }, follows: false },
  ])('$record.page (phone $mobile): $follows', ({ record, mobile = false, follows }) => {
    expect(followsLive(record, navGroups(false, mobile))).toBe(follows);
  });
});
