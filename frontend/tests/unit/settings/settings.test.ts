import { afterEach, describe, expect, it, vi } from 'vitest';
import { loadSettings, saveSettings, SETTINGS_KEY } from '../../../src/pages/settings/settings';

afterEach(() => {
  localStorage.clear();
  vi.restoreAllMocks();
});

describe('settings', () => {
  it.each([
    { name: 'nothing stored, Vietnamese browser', stored: null, browser: 'vi-VN', want: { lang: 'vi', theme: 'system' } },
    { name: 'nothing stored, upper-case Vietnamese', stored: null, browser: 'VI', want: { lang: 'vi', theme: 'system' } },
    { name: 'nothing stored, other browser language', stored: null, browser: 'de-DE', want: { lang: 'en', theme: 'system' } },
    { name: 'not JSON', stored: '{lang:', browser: 'vi', want: { lang: 'vi', theme: 'system' } },
    { name: 'JSON but not an object', stored: '"en"', browser: 'vi', want: { lang: 'vi', theme: 'system' } },
    { name: 'JSON null', stored: 'null', browser: 'en', want: { lang: 'en', theme: 'system' } },
    { name: 'stored values kept', stored: '{"lang":"en","theme":"dark"}', browser: 'vi', want: { lang: 'en', theme: 'dark' } },
    { name: 'unknown language replaced by the default', stored: '{"lang":"fr","theme":"light"}', browser: 'vi', want: { lang: 'vi', theme: 'light' } },
    { name: 'missing theme becomes system', stored: '{"lang":"en"}', browser: 'vi', want: { lang: 'en', theme: 'system' } },
    { name: 'unknown theme becomes system', stored: '{"lang":"en","theme":"blue"}', browser: 'vi', want: { lang: 'en', theme: 'system' } },
  ])('$name', ({ stored, browser, want }) => {
    if (stored !== null) localStorage.setItem(SETTINGS_KEY, stored);
    expect(loadSettings(browser)).toEqual(want);
  });

  it('reads back what it saved', () => {
    saveSettings({ lang: 'en', theme: 'light' });
    expect(loadSettings('vi')).toEqual({ lang: 'en', theme: 'light' });
  });

  it('unreadable storage gives the defaults and a failed write is silent', () => {
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new Error('denied');
    });
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new Error('quota');
    });
    expect(loadSettings('en-US')).toEqual({ lang: 'en', theme: 'system' });
    expect(() => saveSettings({ lang: 'vi', theme: 'dark' })).not.toThrow();
  });
});
