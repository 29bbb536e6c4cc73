import type { ReactNode } from 'react';

interface InfoRowProps {
  label: ReactNode;
  value: ReactNode;
  strong?: boolean;
}

export function InfoRow({ label, value, strong = false }: InfoRowProps) {
  return (
    <div className="row" style={{ fontSize: 13, alignItems: 'baseline', gap: 8 }}>
      <span className="muted" style={{ width: 118, flex: 'none' }}>
        {label}
      </span>
      <span style={{ fontWeight: strong ? 700 : 600, wordBreak: 'break-word', overflowWrap: 'anywhere', minWidth: 0 }}>
        {value}
      </span>
    </div>
  );
}
