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

const plainPage = (r: PageRecord): string | null => ('report' in r || 'purpose' in r ? null : r.page);

/**
 * Drops the results of deleted reports, except the one shown, so back and forward never bring a
 * deleted report again; two records of one page that the drop leaves side by side become one.
 */
export function dropReports(h: PageHistory, gone: ReadonlySet<string>): PageHistory {
  const dropped = (r: PageRecord, i: number) => i !== h.index && 'report' in r && gone.has(r.report.id);
  if (!h.records.some(dropped)) return h;
  const records: PageRecord[] = [];
  let index = 0;
  let afterDrop = false;
  h.records.forEach((record, i) => {
    if (dropped(record, i)) {
      afterDrop = true;
      return;
    }
    const previous = records.at(-1);
    const merged = afterDrop && previous && plainPage(previous) !== null && plainPage(previous) === plainPage(record);
    afterDrop = false;
    if (!merged) records.push(record);
    if (i === h.index) index = records.length - 1;
  });
  return { records, index };
}
