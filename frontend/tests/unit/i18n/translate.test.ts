import { afterEach, describe, expect, it } from 'vitest';
import {
  currentLang,
  currentLocale,
  formatDate,
  formatNumber,
  rowText,
  setLang,
  translate,
  translateCount,
  translateValue,
  type InventoryRowText,
  type Lang,
} from '../../../src/i18n/translate';

const spaced = (text: string) => text.replace(/\s/g, ' ');

afterEach(() => setLang('vi'));

describe('translateCount', () => {
  it.each<[Lang, number, string]>([
    ['en', 1, '1 report saved on this device'],
    ['en', 2, '2 reports saved on this device'],
    ['en', 0, '0 reports saved on this device'],
    ['vi', 1, '1 báo cáo lưu trên máy này'],
  ])('%s with %d', (lang, n, text) => {
    setLang(lang);
    expect(translateCount('rep.count', n)).toBe(text);
  });

  it('takes a formatted number and other values, and falls back to the plain key without a ".one" text', () => {
    setLang('en');
    expect(translateCount('cr.crashedN', 1, { what: 'Blue screens' })).toBe('Blue screens: 1 time');
    expect(translateCount('stk.title', 1)).toBe('Inventory list · 1');
    expect(translateCount('sto.monthsAgo', 1200, { n: '1,200' })).toBe('1,200 months ago');
  });
});

describe('translate', () => {
  it('starts in Vietnamese', () => {
    expect(currentLang()).toBe('vi');
    expect(currentLocale()).toBe('vi-VN');
  });

  it.each<[Lang, string, Record<string, number> | undefined, string]>([
    ['en', 'nav.reports', undefined, 'Reports'],
    ['vi', 'nav.reports', undefined, 'Báo cáo'],
    ['en', 'flow.step', { i: 2, n: 7 }, 'Step 2/7'],
    ['vi', 'flow.step', { i: 2, n: 7 }, 'Bước 2/7'],
    ['vi', 'share.copy', undefined, 'Chép link'],
    ['en', 'no.such.key', { n: 1 }, 'no.such.key'],
    ['en', 'flow.step', { i: 2 }, 'Step 2/{n}'],
  ])('%s %s', (lang, key, vars, expected) => {
    setLang(lang);
    expect(translate(key, vars)).toBe(expected);
  });

  it.each<[Lang, string, string]>([
    ['en', 'Healthy', 'Good (Healthy)'],
    ['vi', 'Healthy', 'Tốt (Healthy)'],
    ['en', 'Samsung SSD 980 PRO 1TB', 'Samsung SSD 980 PRO 1TB'],
    ['en', '', ''],
  ])('translateValue %s %j', (lang, value, expected) => {
    setLang(lang);
    expect(translateValue(value)).toBe(expected);
  });

  it.each<[Lang, InventoryRowText, string]>([
    ['en', { value: '', fmt: 'fmt.coresThreads', args: ['8', '16'] }, '8 cores · 16 threads'],
    ['vi', { value: '', fmt: 'fmt.coresThreads', args: ['8', '16'] }, '8 nhân · 16 luồng'],
    ['en', { value: '', fmt: 'fmt.coresPerfEff', args: ['14', '6', '8'] }, '14 (6 performance + 8 efficiency)'],
    ['en', { value: '', fmt: 'fmt.sticksSlots', args: ['2'] }, '2 modules / {a1} slots'],
    ['en', { value: 'Healthy' }, 'Good (Healthy)'],
    ['en', { value: 'Healthy', fmt: null, args: null }, 'Good (Healthy)'],
    ['en', { value: 'WDC PC SN530' }, 'WDC PC SN530'],
  ])('rowText %s %j', (lang, row, expected) => {
    setLang(lang);
    expect(rowText(row)).toBe(expected);
  });
});

describe('setLang', () => {
  it.each<[Lang, string]>([
    ['en', 'en-US'],
    ['vi', 'vi-VN'],
  ])('%s marks the document and picks %s', (lang, locale) => {
    setLang(lang);
    expect(document.documentElement.getAttribute('lang')).toBe(lang);
    expect(currentLocale()).toBe(locale);
  });
});

describe('formatNumber', () => {
  it.each<[Lang, number, number | undefined, string]>([
    ['en', 1234.56, 1, '1,234.6'],
    ['vi', 1234.56, 1, '1.234,6'],
    ['en', 2.5, undefined, '3'],
    ['en', -2.5, undefined, '-3'],
    ['vi', 1234567.891, 2, '1.234.567,89'],
    ['en', 12, 2, '12'],
    ['vi', 0.1, 3, '0,1'],
    ['en', -0.04, 1, '0'],
    ['vi', -1234.56, 1, '-1.234,6'],
  ])('%s %d (%s digits)', (lang, value, digits, expected) => {
    setLang(lang);
    expect(formatNumber(value, digits)).toBe(expected);
  });
});

describe('formatDate', () => {
  const morning = new Date(2026, 0, 5, 9, 7);
  const evening = new Date(2026, 11, 25, 21, 30);

  it.each<[Lang, string | number | Date, string]>([
    ['en', morning, '01/05/2026, 09:07 AM'],
    ['en', evening.getTime(), '12/25/2026, 09:30 PM'],
    ['vi', morning, '09:07 05/01/2026'],
    ['vi', evening.toISOString(), '21:30 25/12/2026'],
    ['en', 'not a date', ''],
    ['vi', Number.NaN, ''],
  ])('%s %s', (lang, value, expected) => {
    setLang(lang);
    expect(spaced(formatDate(value))).toBe(expected);
  });
});
