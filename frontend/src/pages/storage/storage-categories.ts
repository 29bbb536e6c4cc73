import type { StorageScan } from '../../bridge/records';

export interface ShownCategory {
  id: string;
  bytes: number;
  partial: boolean;
}

export const CATEGORY_COLOURS: Readonly<Record<string, string>> = {
  apps: '#2563eb',
  documents: '#7c3aed',
  downloads: '#0891b2',
  desktop: '#db2777',
  caches: '#d97706',
  temp: '#d97706',
  trash: '#64748b',
  other: '#94a3b8',
};

export const categoryColour = (id: string): string => CATEGORY_COLOURS[id] ?? CATEGORY_COLOURS.other;

/** The scan's non-empty categories in its order, then "other": the used space none of them accounts for. */
export function shownCategories(scan: StorageScan): ShownCategory[] {
  const listed = scan.categories.reduce((sum, c) => sum + c.bytes, 0);
  const other = Math.max(0, scan.total_bytes - scan.free_bytes - listed);
  return [
    ...scan.categories.filter((c) => c.bytes > 0).map(({ id, bytes, partial }) => ({ id, bytes, partial })),
    { id: 'other', bytes: other, partial: false },
  ];
}

/** A segment's share of the disk in percent; a disk of unknown size draws nothing. */
export function segmentPct(bytes: number, total: number): number {
  return total > 0 ? (bytes / total) * 100 : 0;
}
