import { isValidElement, type ReactElement } from 'react';
import { describe, expect, it, vi } from 'vitest';
import type { DeviceInfo } from '../../../src/bridge/records';
import type { Report } from '../../../src/report/report';
import { navGroups } from '../../../src/shell/nav-tree';
import type { PageRecord } from '../../../src/shell/page-history';
import type { PageProps } from '../../../src/shell/page-props';
import { pageView } from '../../../src/shell/page-view';
import { ItemTabs } from '../../../src/shell/item-tabs';
import { TabStack, type TabPart } from '../../../src/shell/tab-stack';

const props = (over: Partial<PageProps> = {}): PageProps =>
  ({ device: { platform: 'windows' } as DeviceInfo, mac: false, mobile: false, hist: [], ...over }) as PageProps;
const ops = { settings: { lang: 'en' as const, theme: 'system' as const }, change: vi.fn() };

function stackedTabs(content: unknown): { tabs: string[]; focus: string; folds: (string | null)[] } | null {
  if (!isValidElement(content) || content.type !== TabStack) return null;
  const { parts, focus } = (content as ReactElement<{ parts: TabPart[]; focus: string }>).props;
  return { tabs: parts.map((p) => p.id), focus, folds: parts.map((p) => p.fold) };
}

describe('page view', () => {
  it.each<{ record: PageRecord; mobile?: boolean; mac?: boolean; title: string; selected: string; tabs: string[] | null }>([
    { record: { page: 'overview' }, title: 'nav.overview', selected: 'overview', tabs: null },
    { record: { page: 'monitor' }, title: 'nav.overview', selected: 'overview', tabs: null },
    { record: { page: 'battery' }, mobile: true, title: 'nav.overview', selected: 'overview', tabs: null },
    { record: { page: 'monitor' }, mobile: true, title: 'nav.monitor', selected: 'monitor', tabs: null },
    { record: { page: 'graphics' }, title: 'det.title', selected: 'specs', tabs: ['specs', 'graphics', 'upgrade'] },
    { record: { page: 'specs' }, mac: true, title: 'det.title', selected: 'specs', tabs: null },
    { record: { page: 'upgrade' }, mac: true, title: 'nav.upgradeMac', selected: 'upgrade', tabs: null },
    { record: { page: 'apps' }, title: 'nav.storageUsb', selected: 'storage', tabs: ['storage', 'large', 'apps', 'usb'] },
    { record: { page: 'iosdev' }, title: 'nav.iosdev', selected: 'iosdev', tabs: null },
    { record: { page: 'settings' }, title: 'nav.settings', selected: 'settings', tabs: null },
    { record: { page: 'test', purpose: 'buy' }, title: 'purpose.buy', selected: 'deep', tabs: null },
    { record: { page: 'result', report: {} as Report }, title: 'nav.result', selected: 'reports', tabs: null },
  ])('$record.page (mac=$mac, mobile=$mobile)', ({ record, mobile = false, mac = false, title, selected, tabs }) => {
    const view = pageView(record, navGroups(mac, mobile), props({ mac, mobile }), ops);
    expect(view.titleKey).toBe(title);
    expect(view.selected).toBe(selected);
    const stack = stackedTabs(view.content);
    expect(stack?.tabs ?? null).toEqual(tabs);
    if (stack) expect(stack.focus).toBe(record.page);
  });

  it.each([
    { page: 'monitor', mobile: false, tabs: ['overview:nav.overview', 'battery:nav.battery', 'monitor:nav.monitor'] },
    { page: 'overview', mobile: true, tabs: ['overview:nav.overview', 'battery:item.battery'] },
  ])('shows the overview tabs one at a time as a pill row (mobile=$mobile)', ({ page, mobile, tabs }) => {
    const nav = vi.fn();
    const view = pageView({ page }, navGroups(false, mobile), props({ mobile, nav }), ops);
    const row = (view.content as ReactElement<{ children: ReactElement[] }>).props.children[0];
    expect(row.type).toBe(ItemTabs);
    const { tabs: shown, current, navigate } = (row as ReactElement<{ tabs: { id: string; label: string }[]; current: string; navigate: unknown }>).props;
    expect(shown.map((t) => `${t.id}:${t.label}`)).toEqual(tabs);
    expect(current).toBe(page);
    expect(navigate).toBe(nav);
  });

  it('folds only the tabs that have a fold label', () => {
    const view = pageView({ page: 'crashes' }, navGroups(false, false), props(), ops);
    expect(stackedTabs(view.content)?.folds).toEqual([null, 'nav.startup', null]);
  });

  it('shows nothing of a guided check until the device is known', () => {
    const view = pageView({ page: 'test', purpose: 'deep' }, navGroups(false, false), props({ device: null }), ops);
    expect(view.content).toBeNull();
  });
});
