import { useCallback, useEffect, useState } from 'react';
import { setLang } from '../i18n/lang';
import { loadSettings, saveSettings, type AppSettings } from '../pages/settings/settings';
import { applyTheme } from './theme';

function startSettings(): AppSettings {
  const settings = loadSettings();
  setLang(settings.lang);
  return settings;
}

export function useSettings() {
  const [settings, setSettings] = useState(startSettings);
  useEffect(() => applyTheme(settings.theme), [settings.theme]);
  const change = useCallback((next: AppSettings) => {
    setLang(next.lang);
    saveSettings(next);
    setSettings(next);
  }, []);
  return { settings, change };
}
