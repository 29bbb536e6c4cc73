export type Lang = 'vi' | 'en';

let current: Lang = 'vi';
const listeners = new Set<() => void>();

export function currentLang(): Lang {
  return current;
}

export function localeOf(lang: string): 'en-US' | 'vi-VN' {
  return lang === 'en' ? 'en-US' : 'vi-VN';
}

export function currentLocale(): 'en-US' | 'vi-VN' {
  return localeOf(current);
}

export function setLang(lang: Lang): void {
  current = lang;
  if (typeof document !== 'undefined') document.documentElement.lang = lang;
  for (const notify of [...listeners]) notify();
}

export function onLangChange(listener: () => void): () => void {
  listeners.add(listener);
  return () => {
    listeners.delete(listener);
  };
}
