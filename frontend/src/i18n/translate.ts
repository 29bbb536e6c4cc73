import { dictionary } from './dictionary';
import { currentLang } from './lang';
import { fillPlaceholders, lookupText, type PlaceholderValues } from './lookup';

export { currentLang, currentLocale, setLang, onLangChange, type Lang } from './lang';
export { formatDate, formatNumber } from './format';
export { useLang } from './use-lang';
export type { PlaceholderValues } from './lookup';

/** The parts of an inventory row that decide its display text. */
export interface InventoryRowText {
  value: string;
  fmt?: string | null;
  args?: readonly (string | number)[] | null;
}

export function translate(key: string, vars?: PlaceholderValues): string {
  return fillPlaceholders(lookupText(dictionary, currentLang(), key) ?? key, vars);
}

/**
 * A text that counts n things: the key's ".one" text when n is 1 and the dictionary has one, else the key's;
 * {n} is n unless `vars` gives it (a formatted number).
 */
export function translateCount(key: string, n: number, vars?: PlaceholderValues): string {
  const lang = currentLang();
  const one = n === 1 ? lookupText(dictionary, lang, `${key}.one`) : undefined;
  return fillPlaceholders(one ?? lookupText(dictionary, lang, key) ?? key, { n: String(n), ...vars });
}

export function translateValue(value: string): string {
  return lookupText(dictionary, currentLang(), `val.${value}`) ?? value;
}

export function rowText(row: InventoryRowText): string {
  if (!row.fmt) return translateValue(row.value);
  const vars: Record<string, string> = {};
  (row.args ?? []).forEach((arg, i) => {
    vars[`a${i}`] = String(arg);
  });
  return translate(row.fmt, vars);
}
