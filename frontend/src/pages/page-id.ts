/** Every page the shell can show by id; the guided check and the result page are records of their own. */
export const PAGE_IDS = [
  'overview', 'battery', 'monitor', 'history', 'specs', 'graphics', 'upgrade', 'thermal', 'crashes',
  'security', 'lock', 'storage', 'large', 'apps', 'startup', 'usb', 'iosdev', 'vrdev', 'stock',
  'remote', 'assistant', 'tests', 'deep', 'reports', 'settings',
] as const;

export type PageId = (typeof PAGE_IDS)[number];
