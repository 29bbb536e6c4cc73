import type { AppSettings, Theme } from './settings';
import type { Lang } from '../../i18n/lang';
import { translate } from '../../i18n/translate';
import { PageHeader } from '../../ui/display/page-header';
import { RadioRow, type Choice } from '../../ui/display/radio-row';
import { DataCard } from './data-card';
import { UpdateBox } from './update-box';

interface SettingsPageProps {
  settings: AppSettings;
  change: (next: AppSettings) => void;
}

const LANGS: Choice<Lang>[] = [
  { value: 'vi', label: 'Tiếng Việt' },
  { value: 'en', label: 'English' },
];

const THEMES: Theme[] = ['system', 'light', 'dark'];

export function SettingsPage({ settings, change }: SettingsPageProps) {
  return (
    <div className="stack gap12" style={{ maxWidth: 720 }}>
      <PageHeader title={translate('set.title')} />
      <section className="card stack gap8">
        <h2 className="h2">{translate('set.lang')}</h2>
        <p className="cap">{translate('set.langSub')}</p>
        <RadioRow choices={LANGS} value={settings.lang} pick={(lang) => change({ ...settings, lang })} />
      </section>
      <section className="card stack gap8">
        <h2 className="h2">{translate('set.theme')}</h2>
        <RadioRow
          choices={THEMES.map((t) => ({ value: t, label: translate(`set.theme.${t}`) }))}
          value={settings.theme}
          pick={(theme) => change({ ...settings, theme })}
        />
      </section>
      <DataCard />
      <section className="card stack gap8">
        <h2 className="h2">{translate('set.about')}</h2>
        <UpdateBox />
      </section>
    </div>
  );
}
