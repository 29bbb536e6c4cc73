import { act } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { AppSettings } from '../../../src/pages/settings/settings';

type Modules = typeof import('../../../src/shell/use-settings') &
  typeof import('../../../src/i18n/dictionary') &
  typeof import('../../../src/i18n/lang') &
  typeof import('../../../src/pages/settings/settings');
let m: Modules;
let host: HTMLDivElement;
let root: Root;
let shown: AppSettings;
let change: (next: AppSettings) => void;

// Fresh modules with the Vietnamese texts alone, as at a Vietnamese start.
beforeEach(async () => {
  vi.resetModules();
  m = {
    ...(await import('../../../src/shell/use-settings')),
    ...(await import('../../../src/i18n/dictionary')),
    ...(await import('../../../src/i18n/lang')),
    ...(await import('../../../src/pages/settings/settings')),
  };
  await m.loadDictionary('vi');
  localStorage.clear();
  m.saveSettings({ lang: 'vi', theme: 'system' });
  host = document.createElement('div');
  root = createRoot(host);
  const { useSettings } = m;
  function Probe() {
    ({ settings: shown, change } = useSettings());
    return null;
  }
  act(() => root.render(<Probe />));
});
afterEach(() => {
  act(() => root.unmount());
  vi.doUnmock('../../../src/i18n/en-texts');
});

describe('useSettings', () => {
  it('shows a new language once its texts are in, and keeps it', async () => {
    act(() => change({ lang: 'en', theme: 'system' }));
    expect([shown.lang, m.currentLang()]).toEqual(['vi', 'vi']);
    await act(() => m.loadDictionary('en'));
    expect([shown.lang, m.currentLang(), m.loadSettings().lang]).toEqual(['en', 'en', 'en']);
  });

  it('applies a choice on a loaded language at once, and a slower earlier choice no more', async () => {
    act(() => change({ lang: 'en', theme: 'system' }));
    act(() => change({ lang: 'vi', theme: 'dark' }));
    expect(shown).toEqual({ lang: 'vi', theme: 'dark' });
    await act(() => m.loadDictionary('en'));
    expect([shown, m.currentLang(), m.loadSettings()]).toEqual([{ lang: 'vi', theme: 'dark' }, 'vi', { lang: 'vi', theme: 'dark' }]);
  });

  it('keeps the current language, and applies the rest, when the new one cannot load', async () => {
    vi.doMock('../../../src/i18n/en-texts', () => {
      throw new Error('chunk missing');
    });
    act(() => change({ lang: 'en', theme: 'light' }));
    await act(() => m.loadDictionary('en').catch(() => undefined));
    expect([shown, m.currentLang(), m.loadSettings()]).toEqual([{ lang: 'vi', theme: 'light' }, 'vi', { lang: 'vi', theme: 'light' }]);
  });
});
