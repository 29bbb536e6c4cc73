import type { Lang } from './lang';
import type { TextTable, TextTables } from './lookup';

// Each language's texts are a chunk of their own, so the start loads the chosen one alone.
const LOADERS: Record<Lang, () => Promise<TextTable>> = {
  vi: () => import('./vi-texts').then((m) => m.viTexts),
  en: () => import('./en-texts').then((m) => m.enTexts),
};

const tables: TextTables = { en: {}, vi: {} };
const ready = new Set<Lang>();
const pending = new Map<Lang, Promise<void>>();

/** The texts loaded so far; a language not yet loaded has none. */
export const dictionary: Readonly<TextTables> = tables;

export function hasDictionary(lang: Lang): boolean {
  return ready.has(lang);
}

/** Loads one language's texts once; a failed load is tried again at the next call. */
export function loadDictionary(lang: Lang): Promise<void> {
  if (ready.has(lang)) return Promise.resolve();
  let load = pending.get(lang);
  if (!load) {
    load = LOADERS[lang]().then(
      (texts) => {
        tables[lang] = texts;
        ready.add(lang);
      },
      (error: unknown) => {
        pending.delete(lang);
        throw error;
      },
    );
    pending.set(lang, load);
  }
  return load;
}
