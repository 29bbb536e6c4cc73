import type { SecurityCheck } from '../../bridge/records';
import { translate } from '../../i18n/translate';
import { checkStatusView, type Tone } from '../../report/check-status-view';
import { Icon } from '../../ui/icon';

interface CheckRowProps {
  id: string;
  check?: SecurityCheck;
  mac: boolean;
  windows?: boolean;
  /** Shown in place of the status text. */
  value?: string;
  label?: string;
}

const COLOURS: Partial<Record<Tone, string>> = { ok: 'var(--accent)', warn: 'var(--warn)', err: 'var(--err)' };
// A long value (the running system's full name) wraps in its half of the row, so the label keeps
// the other half and its words stay together.
const VALUE = { flex: '0 1 auto', maxWidth: '50%', minWidth: 0, justifyContent: 'flex-end', textAlign: 'right', overflowWrap: 'break-word', fontWeight: 700 } as const;

/** One protection or account fact with its verdict; "–" while it is not known. */
export function CheckRow({ id, check, mac, windows = true, value, label }: CheckRowProps) {
  const view = check ? checkStatusView(check, mac, windows) : null;
  const colour = (view && COLOURS[view.tone]) ?? 'var(--muted)';
  return (
    <div className="row gap12" style={{ minHeight: 40, fontSize: 14, borderTop: '1px solid var(--line)', padding: '8px 0' }} data-check-row={id}>
      <div className="stack grow">
        <span style={{ fontWeight: 600 }}>{label ?? view?.label ?? translate(`check.${id}`)}</span>
        <span className="muted" style={{ fontSize: 12 }}>{translate(`secp.d.${id}`)}</span>
      </div>
      <span className="row gap4" style={{ ...VALUE, color: colour }} data-tone={view?.tone ?? 'muted'}>
        {view && <Icon name={view.icon} size={14} />}
        {value ?? view?.text ?? '–'}
      </span>
    </div>
  );
}
