import type { ReactNode } from 'react';
import { Icon } from '../ui/icon';

/** A result panel: a card with its heading. */
export function Panel({ id, title, children }: { id: string; title: string; children: ReactNode }) {
  return (
    <section className="card panel" data-panel={id}>
      <h2 className="h2">{title}</h2>
      <div className="stack gap8">{children}</div>
    </section>
  );
}

/** A label and a value; a warned row is highlighted and its value drawn in the warning colour. */
export function PanelRow({ label, value, warn = false }: { label: string; value: ReactNode; warn?: boolean }) {
  return (
    <div
      className="row gap8"
      data-row={label}
      data-tone={warn ? 'warn' : 'na'}
      style={{ fontSize: 13, alignItems: 'baseline', ...(warn ? { background: 'var(--warn-soft)', borderRadius: 8, padding: '4px 6px' } : {}) }}
    >
      <span className="muted" style={{ width: 150, flex: 'none' }}>{label}</span>
      <span className={warn ? 'warn-ink' : undefined} style={{ fontWeight: 600, overflowWrap: 'anywhere', minWidth: 0 }}>
        {value}
      </span>
    </div>
  );
}

/** An icon in its colour beside a line's content; a warned line is highlighted. */
export function PanelLine({ icon, colour, warn, children, ...data }: { icon: string; colour: string; warn: boolean; children: ReactNode } & Record<`data-${string}`, string>) {
  return (
    <div
      className="row gap8"
      {...data}
      style={{ alignItems: 'flex-start', fontSize: 13, padding: '6px 8px', borderRadius: 10, ...(warn ? { background: 'var(--warn-soft)' } : {}) }}
    >
      <span style={{ color: colour, flex: 'none', display: 'inline-flex' }}>
        <Icon name={icon} size={18} />
      </span>
      <div className="stack grow">{children}</div>
    </div>
  );
}
