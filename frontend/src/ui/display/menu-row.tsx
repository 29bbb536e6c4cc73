import type { ReactNode } from 'react';
import { IconSquare } from './icon-square';

interface MenuRowProps {
  icon: string;
  colour: string;
  title: ReactNode;
  value?: ReactNode;
  sub?: ReactNode;
  tone?: 'ok' | 'warn' | null;
  action?: (() => void) | null;
}

export function MenuRow({ icon, colour, title, value, sub, tone, action }: MenuRowProps) {
  const body = (
    <>
      <IconSquare name={icon} colour={colour} />
      <div className="grow stack" style={{ minWidth: 0 }}>
        <div className="row gap8" style={{ fontWeight: 700, fontSize: 14, justifyContent: 'space-between' }}>
          <span>{title}</span>
          {value != null && <span className={tone === 'warn' ? 'warn-ink' : undefined}>{value}</span>}
        </div>
        {sub && <div className="cap">{sub}</div>}
      </div>
    </>
  );
  if (!action) return <div className="mrow row gap12">{body}</div>;
  return (
    <button type="button" className="mrow row gap12" style={{ textAlign: 'left', background: 'none', border: 0 }} onClick={action}>
      {body}
    </button>
  );
}
