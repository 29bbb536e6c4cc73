import type { PageId } from '../pages/page-id';
import type { Report } from '../report/report';

export type PageRecord =
  | { page: 'test'; purpose: string; reqCode?: string | null }
  | { page: 'result'; report: Report }
  | { page: PageId };

export interface PageHistory {
  records: PageRecord[];
  index: number;
}

export const startHistory = (): PageHistory => ({ records: [{ page: 'overview' }], index: 0 });

export const currentRecord = (h: PageHistory): PageRecord => h.records[h.index];

/** Drops every record after the current one and makes the new record current. */
export function goTo(h: PageHistory, record: PageRecord): PageHistory {
  const records = [...h.records.slice(0, h.index + 1), record];
  return { records, index: records.length - 1 };
}

export const canGoBack = (h: PageHistory): boolean => h.index > 0;
export const canGoForward = (h: PageHistory): boolean => h.index < h.records.length - 1;

export const goBack = (h: PageHistory): PageHistory => (canGoBack(h) ? { ...h, index: h.index - 1 } : h);
export const goForward = (h: PageHistory): PageHistory => (canGoForward(h) ? { ...h, index: h.index + 1 } : h);
