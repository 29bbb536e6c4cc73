import type { ReactNode } from 'react';

interface ChartCardProps {
  label: ReactNode;
  big: ReactNode;
  sub?: ReactNode;
  chart: ReactNode;
  testId?: string;
}

export function ChartCard({ label, big, sub, chart, testId }: ChartCardProps) {
  return (
    <section className="card stack" data-card={testId}>
      <div className="cap" style={{ fontWeight: 600 }}>{label}</div>
      <div className="bignum" style={{ fontSize: 26 }}>{big}</div>
      {sub && <div className="cap">{sub}</div>}
      <div style={{ marginTop: 8 }}>{chart}</div>
    </section>
  );
}
