import type { ReactNode } from 'react';
import { IconSquare } from './icon-square';

interface InfoCardProps {
  icon: string;
  title: ReactNode;
  right?: ReactNode;
  colour?: string | null;
  children?: ReactNode;
}

export function InfoCard({ icon, title, right, colour, children }: InfoCardProps) {
  return (
    <section className="card panel">
      <div className="row gap8" style={{ marginBottom: 10 }}>
        <IconSquare name={icon} colour={colour} />
        <div className="grow" style={{ fontWeight: 700, fontSize: 14 }}>{title}</div>
        {right}
      </div>
      <div className="stack" style={{ gap: 6 }}>{children}</div>
    </section>
  );
}
