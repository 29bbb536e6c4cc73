import { useState } from 'react';
import { translate } from '../../i18n/translate';
import { Icon } from '../icon';

interface ConfirmButtonProps {
  label: string;
  confirm: string;
  action: () => void;
  icon?: string | null;
  iconOnly?: boolean;
}

const RED = { color: 'var(--err)' };

export function ConfirmButton({ label, confirm, action, icon, iconOnly = false }: ConfirmButtonProps) {
  const [asking, setAsking] = useState(false);
  if (asking) {
    return (
      <span className="row gap8">
        <span className="cap">{confirm}</span>
        <button type="button" className="btn" style={{ minHeight: 36, background: 'var(--err)', color: '#fff', borderColor: 'var(--err)' }} onClick={() => { setAsking(false); action(); }}>
          {translate('cf.yes')}
        </button>
        <button type="button" className="btn ghost" style={{ minHeight: 36 }} onClick={() => setAsking(false)}>
          {translate('cf.no')}
        </button>
      </span>
    );
  }
  return (
    <button
      type="button"
      className={iconOnly ? 'btn ghost' : 'btn'}
      style={{ minHeight: 36, ...(iconOnly ? { color: 'var(--muted)' } : RED) }}
      aria-label={label}
      title={label}
      onClick={() => setAsking(true)}
    >
      {icon && <Icon name={icon} size={16} />}
      {!iconOnly && label}
    </button>
  );
}
