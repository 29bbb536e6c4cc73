import { useCallback, useEffect, useRef, useState } from 'react';
import { hasDictionary, loadDictionary } from '../i18n/dictionary';
import { currentLang, setLang } from '../i18n/lang';
import { loadSettings, saveSettings, type AppSettings } from '../pages/settings/settings';
import { applyTheme } from './theme';

function startSettings(): AppSettings {
  const settings = loadSettings();
  setLang(settings.lang);
  return settings;
}

export function useSettings() {
  const [settings, setSettings] = useState(startSettings);
  const latest = useRef(0);
  useEffect(() => applyTheme(settings.theme), [settings.theme]);
  const change = useCallback((next: AppSettings) => {
    const asked = ++latest.current;
    const apply = (chosen: AppSettings) => {
      if (asked !== latest.current) return;
      setLang(chosen.lang);
      saveSettings(chosen);
      setSettings(chosen);
    };
    if (hasDictionary(next.lang)) return apply(next);
    // A new language shows once its texts are in; one that cannot load leaves the current one.
    loadDictionary(next.lang).then(
      () => apply(next),
      () => apply({ ...next, lang: currentLang() }),
    );
  }, []);
  return { settings, change };
}
