import { describe, expect, it } from 'vitest';
import { fillPlaceholders, lookupText, type TextTables } from '../../../src/i18n/lookup';

const tables: TextTables = {
  en: { 'a.both': 'English', 'a.empty': '' },
  vi: { 'a.both': 'Tiếng Việt', 'a.viOnly': 'Chỉ tiếng Việt', 'a.empty': 'rỗng' },
};

describe('lookupText', () => {
  it.each([
    ['en', 'a.both', 'English'],
    ['vi', 'a.both', 'Tiếng Việt'],
    ['en', 'a.viOnly', 'Chỉ tiếng Việt'],
    ['fr', 'a.both', 'Tiếng Việt'],
    ['en', 'a.empty', ''],
    ['en', 'a.none', undefined],
    ['en', 'toString', undefined],
  ])('%s %s', (lang, key, expected) => {
    expect(lookupText(tables, lang, key)).toBe(expected);
  });
});

describe('fillPlaceholders', () => {
  it.each([
    ['{n} of {n}', { n: 3 }, '3 of 3'],
    ['Step {i}/{n}', { i: 2, n: 7, extra: 'x' }, 'Step 2/7'],
    ['left {a} {b}', { a: 1 }, 'left 1 {b}'],
    ['plain', { n: 1 }, 'plain'],
    ['{a}', { a: '{b}', b: 'B' }, 'B'],
    ['{b}{a}', { a: '{b}' }, '{b}{b}'],
    ['{n}', { n: 1234.5 }, '1234.5'],
    ['{n}', { n: 0.1 + 0.2 }, String(0.1 + 0.2)],
    ['{x}', undefined, '{x}'],
  ])('%s with %j', (text, vars, expected) => {
    expect(fillPlaceholders(text, vars)).toBe(expected);
  });
});
