import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { InstalledApp, LargeFile, StorageScan } from '../../../src/bridge/records';
import { setLang } from '../../../src/i18n/lang';
import { sortApps } from '../../../src/pages/storage/app-order';
import { appSubLine } from '../../../src/pages/storage/app-row';
import { totalBytes } from '../../../src/pages/storage/byte-total';
import { fileSubLine } from '../../../src/pages/storage/large-file-row';
import { folderOf, shownLargeFiles, thresholdLabel } from '../../../src/pages/storage/large-files';
import { segmentPct, shownCategories } from '../../../src/pages/storage/storage-categories';

beforeEach(() => setLang('en'));
afterEach(() => setLang('vi'));

const scan = (total: number, free: number, categories: [string, number, boolean?][]): StorageScan => ({
  total_bytes: total,
  free_bytes: free,
  categories: categories.map(([id, bytes, partial = false]) => ({ id, bytes, partial })),
  large_files: [],
  ms: 0,
});

describe('shownCategories', () => {
  it.each([
    {
      name: 'drops empty categories and puts the unexplained used space in "other"',
      scan: scan(1000, 400, [['apps', 300], ['temp', 0], ['documents', 100, true]]),
      want: [['apps', 300, false], ['documents', 100, true], ['other', 200, false]],
    },
    {
      name: 'shows "other" at 0 when the categories add up to more than the used space',
      scan: scan(1000, 400, [['apps', 500], ['downloads', 200]]),
      want: [['apps', 500, false], ['downloads', 200, false], ['other', 0, false]],
    },
    { name: 'keeps "other" for a scan without categories', scan: scan(1000, 1000, []), want: [['other', 0, false]] },
  ])('$name', ({ scan, want }) => {
    expect(shownCategories(scan).map((c) => [c.id, c.bytes, c.partial])).toEqual(want);
  });

  it.each([
    { bytes: 250, total: 1000, want: 25 },
    { bytes: 250, total: 0, want: 0 },
  ])('a segment of $bytes on $total bytes is $want %', ({ bytes, total, want }) => {
    expect(segmentPct(bytes, total)).toBe(want);
  });
});

const file = (bytes: number, path = `C:\\Users\\lan\\Downloads\\f${bytes}.bin`, modified: number | null = null): LargeFile => ({
  path,
  name: path.split(/[\\/]/).pop()!,
  bytes,
  modified,
});

describe('large files', () => {
  const files = [file(6_000_000_000), file(999_999_999), file(1_000_000_000), file(314_572_800)];
  it.each([
    { mb: 300, want: [6_000_000_000, 999_999_999, 1_000_000_000, 314_572_800] },
    { mb: 1000, want: [6_000_000_000, 1_000_000_000] },
    { mb: 5000, want: [6_000_000_000] },
  ])('at $mb MB shows $want, in the scan order', ({ mb, want }) => {
    expect(shownLargeFiles(files, mb).map((f) => f.bytes)).toEqual(want);
  });

  it.each([
    { mb: 300, want: '300 MB' },
    { mb: 1000, want: '1 GB' },
    { mb: 5000, want: '5 GB' },
  ])('labels the threshold $mb as "$want"', ({ mb, want }) => {
    expect(thresholdLabel(mb)).toBe(want);
  });

  it.each([
    { path: 'C:\\Users\\lan\\Downloads\\a.iso', want: 'C:\\Users\\lan\\Downloads' },
    { path: '/home/lan/Videos/clip.mp4', want: '/home/lan/Videos' },
    { path: 'C:\\Users\\lan/mixed\\b.bin', want: 'C:\\Users\\lan/mixed' },
    { path: 'alone.bin', want: '' },
  ])('the folder of $path is "$want"', ({ path, want }) => {
    expect(folderOf(path)).toBe(want);
  });

  it('puts the modification time after the folder only when the scan has one', () => {
    expect(fileSubLine(file(1, 'C:\\D\\x.bin'))).toBe('C:\\D');
    const line = fileSubLine(file(1, 'C:\\D\\x.bin', 1_717_230_000));
    expect(line.startsWith('C:\\D · ')).toBe(true);
    expect(line).toMatch(/2024/);
  });

  it('sums sizes with a missing size counting 0', () => {
    expect(totalBytes([{ bytes: 5 }, { bytes: null }, { bytes: 7 }])).toBe(12);
    expect(totalBytes([])).toBe(0);
  });
});

const app = (id: string, name: string, bytes: number | null, over: Partial<InstalledApp> = {}): InstalledApp => ({
  id, name, version: null, publisher: null, bytes, last_used: null, installed: null, store: false, system: false, ...over,
});

describe('program order', () => {
  const apps = [app('a', 'zoom', null), app('b', 'Beta', 50), app('c', 'alpha', 50), app('d', 'Alpha', 200), app('e', 'ábc', 0)];
  it.each([
    { sort: 'size' as const, want: ['d', 'b', 'c', 'a', 'e'] },
    { sort: 'name' as const, want: ['e', 'c', 'd', 'b', 'a'] },
  ])('by $sort', ({ sort, want }) => {
    expect(sortApps(apps, sort, 'en-US').map((a) => a.id)).toEqual(want);
  });

  it('leaves the received list as it was', () => {
    const before = apps.map((a) => a.id);
    sortApps(apps, 'name', 'en-US');
    expect(apps.map((a) => a.id)).toEqual(before);
  });

  it.each([
    { name: 'a system program', over: { system: true, installed: '2024-02-11', publisher: 'Microsoft Corporation' }, want: 'System app · can\'t remove' },
    { name: 'a dated program', over: { installed: '2024-02-12', publisher: 'Google LLC' }, want: 'Installed 2024-02-12' },
    { name: 'an undated program', over: { publisher: 'Igor Pavlov' }, want: 'Igor Pavlov' },
    { name: 'a program with nothing known', over: {}, want: '' },
  ])('the sub-line of $name', ({ over, want }) => {
    expect(appSubLine(app('x', 'X', 1, over))).toBe(want);
  });
});
