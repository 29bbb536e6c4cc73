import { useState } from 'react';
import type { SoftwareUpdates } from '../bridge/records';
import { translate, translateCount } from '../i18n/translate';
import { Icon } from '../ui/icon';
import { Panel, PanelRow } from './panel-parts';

// The update source that lists apps; when it did not answer, no app update was looked for.
const APP_SOURCE = 'winget';

/** "Couldn't check" in the neutral colour, for a row whose source did not answer. */
const Unchecked = () => <span className="muted" data-unchecked="">{translate('sw.unavailable')}</span>;

function AppsValue({ updates }: { updates: SoftwareUpdates }) {
  const [open, setOpen] = useState(false);
  const apps = updates.apps ?? [];
  const cli = updates.cli_packages ?? 0;
  const asked = apps.length > 0 || (updates.sources ?? []).includes(APP_SOURCE);
  return (
    <span className="stack gap4">
      {apps.length === 0 ? (
        asked ? translate('sw.appsNone') : <Unchecked />
      ) : (
        <button type="button" className="btn ghost" aria-expanded={open} onClick={() => setOpen(!open)} style={{ minHeight: 0, padding: 0, justifyContent: 'flex-start' }}>
          {translateCount('sw.appsSome', apps.length)}
          <Icon name="chev" size={14} style={{ transform: open ? 'rotate(90deg)' : undefined, transition: 'transform .2s' }} />
        </button>
      )}
      {cli > 0 && <span className="cap">{translate('sw.cli', { n: String(cli) })}</span>}
      {open &&
        apps.map((app) => (
          <span key={`${app.name}/${app.installed}`} className="cap" data-app-update="">
            {app.name} {app.installed} → {app.available}
          </span>
        ))}
    </span>
  );
}

/** Pending system and app updates; a clock card while they are still being read. */
interface SoftwarePanelProps {
  updates: SoftwareUpdates | null;
  mac: boolean;
  /** Whether the computer runs Windows: only there does Windows Update advice fit. */
  windows: boolean;
}

export function SoftwarePanel({ updates, mac, windows }: SoftwarePanelProps) {
  if (!updates) {
    return (
      <section className="card soft row gap8" data-panel="software" style={{ fontSize: 13 }}>
        <Icon name="clock" size={18} />
        <span>{translate('sw.checking')}</span>
      </section>
    );
  }
  const sources = updates.sources ?? [];
  const os = sources.includes(mac ? 'softwareupdate' : 'windowsupdate');
  const pending = (updates.os_updates ?? []).length;
  const osText = !os ? <Unchecked /> : pending > 0 ? translateCount('sw.osSome', pending) : translate('sw.osNone');
  const how = mac ? translate('sw.howMac') : windows ? translate('sw.howWin') : '';
  return (
    <Panel id="software" title={translate('sw.title')}>
      <PanelRow label={translate('sw.os')} value={osText} />
      <PanelRow label={translate('sw.apps')} value={<AppsValue updates={updates} />} />
      {(how || sources.length > 0) && (
        <span className="cap">{[how, sources.length > 0 ? translate('sw.source', { s: sources.join(', ') }) : ''].filter(Boolean).join(' ')}</span>
      )}
    </Panel>
  );
}
