import type { InstalledApp } from '../../bridge/records';
import { currentLocale } from '../../i18n/lang';

export type AppSort = 'size' | 'name';

export const APP_COLOURS = { system: '#94a3b8', other: '#7c3aed' } as const;

export const appColour = (app: InstalledApp): string => (app.system ? APP_COLOURS.system : APP_COLOURS.other);

/** Largest first (no size counts 0) or by name in the locale's order; ties keep the order received. */
export function sortApps(apps: readonly InstalledApp[], sort: AppSort, locale: string = currentLocale()): InstalledApp[] {
  if (sort === 'size') return [...apps].sort((a, b) => (b.bytes ?? 0) - (a.bytes ?? 0));
  const collator = new Intl.Collator(locale);
  return [...apps].sort((a, b) => collator.compare(a.name, b.name));
}
