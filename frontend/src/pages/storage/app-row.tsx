import type { InstalledApp } from '../../bridge/records';
import { translate } from '../../i18n/translate';
import { formatBytes } from '../../ui/display/format-bytes';
import { IconSquare } from '../../ui/display/icon-square';
import { appColour } from './app-order';

export function appSubLine(app: InstalledApp): string {
  if (app.system) return translate('ap.systemNo');
  if (app.installed) return `${translate('sto.installed')} ${app.installed}`;
  return app.publisher ?? '';
}

interface AppRowProps {
  app: InstalledApp;
  selected: boolean;
  select: (id: string) => void;
}

export function AppRow({ app, selected, select }: AppRowProps) {
  return (
    <button
      type="button"
      className="mrow"
      style={selected ? { background: 'var(--accent-soft)' } : undefined}
      aria-pressed={selected}
      onClick={() => select(app.id)}
      data-app={app.id}
    >
      <IconSquare name="apps" colour={appColour(app)} size={26} iconSize={13} radius={7} />
      <span className="stack grow">
        <span className={app.system ? 'muted' : undefined} style={{ fontWeight: 600, overflow: 'hidden', textOverflow: 'ellipsis', whiteSpace: 'nowrap' }}>
          {app.name}
        </span>
        <span className="cap" data-sub="">{appSubLine(app)}</span>
      </span>
      <b style={{ fontSize: 13, flex: 'none' }} data-size="">{formatBytes(app.bytes)}</b>
    </button>
  );
}
