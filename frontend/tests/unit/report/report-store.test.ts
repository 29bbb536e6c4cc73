import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { newReportId, reportIdAt } from '../../../src/report/report-id';
import {
  clearReports, deleteReport, loadReports, newestComputerReport, REPORTS_KEY, saveReport, storedReports, watchReports,
} from '../../../src/report/report-store';
import type { Report } from '../../../src/report/report';

const report = (id: string, score = 100) => ({ id, score }) as Report;
const ids = () => loadReports().map((r) => r.id);
const stored = (n: number) => Array.from({ length: n }, (_, i) => report(`R${n - i}`));

describe('report store', () => {
  beforeEach(() => localStorage.clear());
  afterEach(() => vi.unstubAllGlobals());

  it.each([
    ['missing key', null],
    ['not JSON', '{oops'],
    ['JSON but not a list', '{"id":"x"}'],
    ['null', 'null'],
  ])('%s reads as empty and the next save starts a new list', (_, text) => {
    if (text !== null) localStorage.setItem(REPORTS_KEY, text);
    expect(loadReports()).toEqual([]);
    saveReport(report('A'));
    expect(ids()).toEqual(['A']);
  });

  it('keeps the newest 50: the 51st report drops the oldest', () => {
    localStorage.setItem(REPORTS_KEY, JSON.stringify(stored(50)));
    saveReport(report('R51'));
    const list = ids();
    expect(list).toHaveLength(50);
    expect(list[0]).toBe('R51');
    expect(list).not.toContain('R1');
    expect(list[49]).toBe('R2');
  });

  it('saving an existing id replaces it and moves it to the head', () => {
    localStorage.setItem(REPORTS_KEY, JSON.stringify([report('C'), report('B'), report('A')]));
    saveReport(report('B', 42));
    expect(loadReports()).toEqual([report('B', 42), report('C'), report('A')]);
  });

  it.each([
    ['an unknown id changes nothing', 'Z', ['C', 'B', 'A']],
    ['a stored id is removed', 'B', ['C', 'A']],
  ])('delete: %s', (_, id, expected) => {
    localStorage.setItem(REPORTS_KEY, JSON.stringify([report('C'), report('B'), report('A')]));
    deleteReport(id);
    expect(ids()).toEqual(expected);
  });

  it('a failed write leaves the stored list as it was and does not throw', () => {
    saveReport(report('A'));
    const text = localStorage.getItem(REPORTS_KEY);
    const full = {
      getItem: () => text,
      setItem: () => {
        throw new DOMException('full', 'QuotaExceededError');
      },
      removeItem: () => {
        throw new DOMException('denied', 'SecurityError');
      },
    };
    vi.stubGlobal('localStorage', full);
    expect(() => saveReport(report('B'))).not.toThrow();
    expect(() => deleteReport('A')).not.toThrow();
    expect(() => clearReports()).not.toThrow();
    vi.unstubAllGlobals();
    expect(ids()).toEqual(['A']);
  });

  it('clearing removes the key', () => {
    saveReport(report('A'));
    clearReports();
    expect(localStorage.getItem(REPORTS_KEY)).toBeNull();
  });
});

/** The first stored report: the stored list is newest first. */
const newestReport = () => storedReports()[0] ?? null;

describe('the newest report', () => {
  beforeEach(() => localStorage.clear());

  it('follows every save, delete and clear, and tells the watchers each time', () => {
    const seen: (string | null)[] = [];
    const stop = watchReports(() => seen.push(newestReport()?.id ?? null));
    saveReport(report('A'));
    saveReport(report('B'));
    saveReport(report('A', 50));
    deleteReport('A');
    clearReports();
    stop();
    saveReport(report('C'));
    expect(seen).toEqual(['A', 'B', 'A', 'B', null]);
    expect(newestReport()?.id).toBe('C');
  });

  it('stays the same object until the stored list changes, also when written by another hand', () => {
    saveReport(report('A'));
    const first = newestReport();
    expect(newestReport()).toBe(first);
    localStorage.setItem(REPORTS_KEY, JSON.stringify([report('Z')]));
    expect(newestReport()?.id).toBe('Z');
  });

  it("of this computer passes over phone reports, old reports without a platform counting as the computer's", () => {
    const on = (id: string, platform: string) => ({ ...report(id), device: { platform } }) as Report;
    saveReport(on('PC', 'windows'));
    saveReport({ ...report('OLD') });
    saveReport(on('IPHONE', 'ios'));
    saveReport(on('QUEST', 'android'));
    expect([newestReport()?.id, newestComputerReport()?.id]).toEqual(['QUEST', 'OLD']);
    deleteReport('OLD');
    expect(newestComputerReport()?.id).toBe('PC');
    deleteReport('PC');
    expect(newestComputerReport()).toBeNull();
  });
});

describe('report id', () => {
  it('is TN- and the creation time in upper-case base 36', () => {
    expect(reportIdAt(1_700_000_000_000)).toBe('TN-LOYW3V28');
  });

  it('two reports made in the same millisecond keep distinct ids and both stay stored', () => {
    localStorage.clear();
    const at = Date.parse('2031-01-01T00:00:00Z');
    const first = newReportId(at);
    const second = newReportId(at);
    expect(first).toBe(reportIdAt(at));
    expect(second).not.toBe(first);
    saveReport(report(first));
    saveReport(report(second));
    expect(ids()).toEqual([second, first]);
  });
});
