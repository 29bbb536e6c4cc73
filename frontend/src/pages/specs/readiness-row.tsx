import { translate } from '../../i18n/translate';
import { Icon } from '../../ui/icon';

const LOOK = {
  unknown: { colour: 'var(--muted)', icon: 'na', word: 'st.unknown' },
  ok: { colour: 'var(--accent)', icon: 'check', word: 'up.ok' },
  bad: { colour: 'var(--err)', icon: 'err', word: 'up.notOk' },
};

export function ReadinessRow({ ok, label }: { ok: boolean | null; label: string }) {
  const look = ok === null ? LOOK.unknown : ok ? LOOK.ok : LOOK.bad;
  return (
    <div className="row gap8" style={{ fontSize: 13, minHeight: 26, color: look.colour }} data-ready={String(ok)}>
      <Icon name={look.icon} size={14} />
      <span className="grow" style={{ color: 'var(--ink)' }}>{label}</span>
      <strong>{translate(look.word)}</strong>
    </div>
  );
}
