import type { ReactNode } from 'react';
import { IconSquare } from './icon-square';
import { StatusLine, type CardTone } from './status-line';

interface StatCardProps {
  icon: string;
  colour: string;
  label: ReactNode;
  big: ReactNode;
  sub?: ReactNode;
  right?: ReactNode;
  tone?: CardTone | null;
  status?: string | null;
  children?: ReactNode;
  testId?: string;
}

export function StatCard({ icon, colour, label, big, sub, right, tone, status, children, testId }: StatCardProps) {
  return (
    <section className="card stat-card live-card stack gap8" data-card={testId}>
      <div className="row gap8">
        <IconSquare name={icon} colour={colour} />
        <div className="grow" style={{ fontWeight: 600 }}>{label}</div>
        {right != null && <div className="fig" style={{ fontWeight: 700, fontSize: 14 }}>{right}</div>}
      </div>
      <div className="bignum fig" style={{ fontSize: 22 }}>{big}</div>
      {tone && status && <StatusLine tone={tone} text={status} />}
      {sub && <div className="cap">{sub}</div>}
      {children != null && <div style={{ marginTop: 6 }}>{children}</div>}
    </section>
  );
}
