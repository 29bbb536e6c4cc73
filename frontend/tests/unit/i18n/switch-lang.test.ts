import { beforeEach, describe, expect, it, vi } from 'vitest';

type Modules = typeof import('../../../src/i18n/dictionary') & typeof import('../../../src/i18n/lang') & typeof import('../../../src/i18n/switch-lang') & typeof import('../../../src/i18n/translate');
let m: Modules;

// Fresh modules: no language's texts are loaded yet, as at the start of the window.
beforeEach(async () => {
  vi.resetModules();
  m = { ...(await import('../../../src/i18n/dictionary')), ...(await import('../../../src/i18n/lang')), ...(await import('../../../src/i18n/switch-lang')), ...(await import('../../../src/i18n/translate')) };
});

describe('switchLang', () => {
  it('keeps the current language until the new one’s texts are in, and loads that language alone', async () => {
    const switching = m.switchLang('en');
    expect(m.currentLang()).toBe('vi');
    await switching;
    expect(m.currentLang()).toBe('en');
    expect(m.translate('nav.reports')).toBe('Reports');
    expect(m.hasDictionary('vi')).toBe(false);
  });

  it('tries a language whose texts failed to load again at the next switch', async () => {
    vi.doMock('../../../src/i18n/en-texts', () => {
      throw new Error('chunk missing');
    });
    await expect(m.switchLang('en')).rejects.toThrow();
    expect(m.currentLang()).toBe('vi');
    vi.doUnmock('../../../src/i18n/en-texts');
    await m.switchLang('en');
    expect(m.translate('nav.reports')).toBe('Reports');
  });
});
