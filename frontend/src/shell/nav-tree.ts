import type { PageId } from '../pages/page-id';

export interface NavItem {
  id: PageId;
  label: string;
  icon: string;
  color: string;
  tabs: PageId[];
}

export type NavGroups = NavItem[][];

const item = (id: PageId, label: string, icon: string, color: string, tabs: PageId[] = [id]): NavItem => ({
  id,
  label,
  icon,
  color,
  tabs,
});

export const SETTINGS_ITEM: NavItem = item('settings', 'nav.settings', 'gear', '#6b7280');

export function navGroups(mac: boolean, mobile: boolean): NavGroups {
  const overview = item('overview', 'nav.overview', 'laptop', '#475569', mobile ? ['overview', 'battery'] : ['overview', 'battery', 'monitor']);
  const deep = item('deep', 'nav.deep', 'check', '#ea580c', ['deep', 'tests']);
  const specs = item('specs', 'det.title', 'cpu', '#0369a1', mac || mobile ? ['specs'] : ['specs', 'graphics', 'upgrade']);
  const security = item('security', 'nav.locksSec', 'shield', '#4f46e5', ['security', 'lock']);
  const storage = item('storage', 'nav.storageUsb', 'disk', '#0d9488', ['storage', 'large', 'apps', 'usb']);
  const crashes = item('crashes', 'nav.stability', 'activity', '#e11d48', ['crashes', 'startup', 'thermal']);
  const iosdev = item('iosdev', 'nav.iosdev', 'phone', '#0f766e');
  const vrdev = item('vrdev', 'nav.vrdev', 'vr', '#9333ea');
  const stock = item('stock', 'nav.stock', 'apps', '#b45309');
  const remote = item('remote', 'nav.remote', 'share', '#0891b2');
  const reports = item('reports', 'nav.reportShare', 'report', '#2563eb', ['reports', 'history']);
  const assistant = item('assistant', 'nav.assistant', 'sparkle', '#7c3aed');
  if (mobile) return [[overview, deep, specs], [remote], [reports, assistant]];
  return [[overview, deep, specs, security], [storage, crashes], [iosdev, vrdev, stock, remote], [reports, assistant]];
}

export function tabOwner(page: PageId, groups: NavGroups): NavItem | null {
  for (const group of groups) for (const it of group) if (it.tabs.includes(page)) return it;
  return null;
}

/** Title key of a page that no item owns. */
export function pageTitleKey(page: PageId, mac: boolean, mobile: boolean): string {
  if (page === 'battery' && mobile) return 'item.battery';
  if (page === 'lock') return mac ? 'nav.lockMac' : 'nav.lockWin';
  if (page === 'upgrade') return mac ? 'nav.upgradeMac' : 'nav.upgradeWin';
  return `nav.${page}`;
}

export const FOLD_LABELS: Readonly<Partial<Record<PageId, string>>> = {
  large: 'nav.large',
  apps: 'nav.apps',
  startup: 'nav.startup',
};
