import { useState, type ReactNode } from 'react';
import { translate } from '../i18n/translate';
import { Icon } from '../ui/icon';

interface FoldedSectionProps {
  title: string;
  open: boolean;
  children: ReactNode;
}

const lowerFirst = (s: string) => s.charAt(0).toLowerCase() + s.slice(1);

export function FoldedSection({ title, open, children }: FoldedSectionProps) {
  const [shown, setShown] = useState(open);
  const [wasOpen, setWasOpen] = useState(open);
  if (open !== wasOpen) {
    setWasOpen(open);
    if (open) setShown(true);
  }
  return (
    <div className="stack gap12">
      <button type="button" className="btn block" aria-expanded={shown} onClick={() => setShown((s) => !s)}>
        <span className="grow" style={{ textAlign: 'left' }}>
          {translate(shown ? 'mg.hide' : 'mg.show', { s: lowerFirst(title) })}
        </span>
        <Icon name="chev" size={16} style={{ transform: shown ? 'rotate(90deg)' : 'none', transition: 'transform .2s' }} />
      </button>
      {shown && children}
    </div>
  );
}
