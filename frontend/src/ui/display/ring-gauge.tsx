import type { ReactNode } from 'react';
import { clampPct } from './clamp-pct';
import { useGrowIn } from './use-grow-in';

interface RingGaugeProps {
  value: number;
  size?: number;
  stroke?: number;
  colour?: string;
  children?: ReactNode;
}

const CURVE = 'cubic-bezier(.2,.8,.2,1)';

export function RingGauge({ value, size = 88, stroke = 9, colour = 'var(--accent)', children }: RingGaugeProps) {
  const shown = useGrowIn(clampPct(value));
  const radius = (size - stroke) / 2;
  const circumference = 2 * Math.PI * radius;
  const centre = size / 2;
  return (
    <div style={{ position: 'relative', width: size, height: size, flex: 'none' }}>
      <svg width={size} height={size} viewBox={`0 0 ${size} ${size}`} aria-hidden="true">
        <circle cx={centre} cy={centre} r={radius} fill="none" stroke="var(--line)" strokeWidth={stroke} />
        <circle
          cx={centre}
          cy={centre}
          r={radius}
          fill="none"
          stroke={colour}
          strokeWidth={stroke}
          strokeLinecap="round"
          strokeDasharray={`${(shown / 100) * circumference} ${circumference}`}
          transform={`rotate(-90 ${centre} ${centre})`}
          style={{ transition: `stroke-dasharray 1.1s ${CURVE}` }}
        />
      </svg>
      <div style={{ position: 'absolute', inset: 0, display: 'grid', placeItems: 'center' }}>{children}</div>
    </div>
  );
}
