import { useState } from 'react';
import type { SoftwareUpdates } from '../bridge/records';
import { translate } from '../i18n/translate';
import { InfoRow } from '../ui/display/info-row';
import { Icon } from '../ui/icon';

interface SoftwarePanelProps {
  updates: SoftwareUpdates | null;
  mac: boolean;
}

function osText(u: SoftwareUpdates, mac: boolean): string {
  if (!u.sources.includes(mac ? 'softwareupdate' : 'windowsupdate')) return translate('sw.unavailable');
  return u.os_updates.length > 0 ? translate('sw.osSome', { n: u.os_updates.length }) : translate('sw.osNone');
}

function AppsRow({ u }: { u: SoftwareUpdates }) {
  const [open, setOpen] = useState(false);
  const value =
    u.apps.length === 0 ? (
      translate('sw.appsNone')
    ) : (
      <button type="button" className="btn ghost sm" aria-expanded={open} onClick={() => setOpen(!open)}>
        {translate('sw.appsSome', { n: u.apps.length })}
        <Icon name="chev" size={12} style={{ transform: open ? 'rotate(90deg)' : undefined, transition: 'transform .15s' }} />
      </button>
    );
  return (
    <>
      <InfoRow label={translate('sw.apps')} value={value} />
      {u.cli_packages > 0 && <div className="cap">{translate('sw.cli', { n: u.cli_packages })}</div>}
      {open && (
        <ul className="stack" style={{ gap: 4, margin: 0, paddingLeft: 18, fontSize: 12 }} data-app-updates="">
          {u.apps.map((a) => (
            <li key={`${a.source}/${a.name}`}>
              <strong>{a.name}</strong> <span className="muted">{a.installed} → {a.available}</span>
            </li>
          ))}
        </ul>
      )}
    </>
  );
}

/** Pending operating-system and app updates; nothing here costs points. */
export function SoftwarePanel({ updates, mac }: SoftwarePanelProps) {
  if (!updates) {
    return (
      <section className="card row gap8" data-software="checking">
        <Icon name="clock" size={16} />
        <span className="cap">{translate('sw.checking')}</span>
      </section>
    );
  }
  const source = updates.sources.length > 0 ? ` ${translate('sw.source', { s: updates.sources.join(', ') })}` : '';
  return (
    <section className="card stack" style={{ gap: 8 }} data-software="done">
      <div style={{ fontWeight: 700, fontSize: 14 }}>{translate('sw.title')}</div>
      <InfoRow label={translate('sw.os')} value={osText(updates, mac)} strong />
      <AppsRow u={updates} />
      <div className="cap">{translate(mac ? 'sw.howMac' : 'sw.howWin') + source}</div>
    </section>
  );
}
