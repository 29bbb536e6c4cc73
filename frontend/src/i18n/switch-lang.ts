import { loadDictionary } from './dictionary';
import { setLang, type Lang } from './lang';

/** Makes `lang` current once its texts are in, so nothing is shown untranslated. */
export async function switchLang(lang: Lang): Promise<void> {
  await loadDictionary(lang);
  setLang(lang);
}
