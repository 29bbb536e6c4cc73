import type { Lang } from '../../i18n/lang';

export type Theme = 'system' | 'light' | 'dark';

export interface AppSettings {
  lang: Lang;
  theme: Theme;
}

export const SETTINGS_KEY = 'tarnel.settings.v1';

const browserLanguage = (): string => (typeof navigator === 'undefined' ? '' : (navigator.language ?? ''));

export function defaultLang(language: string = browserLanguage()): Lang {
  return language.toLowerCase().startsWith('vi') ? 'vi' : 'en';
}

const isTheme = (v: unknown): v is Theme => v === 'system' || v === 'light' || v === 'dark';

function storage(): Storage | null {
  try {
    return typeof localStorage === 'undefined' ? null : localStorage;
  } catch {
    return null;
  }
}

export function loadSettings(language: string = browserLanguage()): AppSettings {
  const fallback: AppSettings = { lang: defaultLang(language), theme: 'system' };
  try {
    const text = storage()?.getItem(SETTINGS_KEY);
    if (!text) return fallback;
    const stored: unknown = JSON.parse(text);
    if (typeof stored !== 'object' || stored === null) return fallback;
    const { lang, theme } = stored as Record<string, unknown>;
    return {
      lang: lang === 'vi' || lang === 'en' ? lang : fallback.lang,
      theme: isTheme(theme) ? theme : 'system',
    };
  } catch {
    return fallback;
  }
}

export function saveSettings(settings: AppSettings): void {
  try {
    storage()?.setItem(SETTINGS_KEY, JSON.stringify(settings));
  } catch {
    // Storage full or denied: the settings still hold for this session.
  }
}
