import type { ReactNode } from 'react';

interface SummaryCardProps {
  label: ReactNode;
  value: ReactNode;
  sub?: ReactNode;
  size?: number;
  colour?: string;
  warn?: boolean;
  id?: string;
}

export function SummaryCard({ label, value, sub, size = 22, colour, warn = false, id }: SummaryCardProps) {
  return (
    <section className={warn ? 'card warn stack gap8' : 'card stack gap8'} data-summary={id}>
      <div className="cap" style={{ fontWeight: 600 }}>{label}</div>
      <div className="bignum" style={{ fontSize: size, color: colour }}>{value}</div>
      {sub && <div className="cap">{sub}</div>}
    </section>
  );
}

export const SUMMARY_GRID = { display: 'grid', gridTemplateColumns: 'repeat(auto-fill, minmax(260px, 1fr))', gap: 12 } as const;
export const TWO_COLUMNS = { columnCount: 2, columnWidth: 320 } as const;
