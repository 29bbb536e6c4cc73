import type { ReactNode } from 'react';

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
