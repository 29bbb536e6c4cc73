import { clampPct } from './clamp-pct';
import { useGrowIn } from './use-grow-in';

interface BarMeterProps {
  value: number;
  colour?: string;
  height?: number;
}

export function BarMeter({ value, colour = 'var(--accent)', height = 8 }: BarMeterProps) {
  const shown = useGrowIn(clampPct(value));
  return (
    <div className="bar-meter" style={{ height, borderRadius: height / 2, background: 'var(--line)', overflow: 'hidden' }}>
      <div
        style={{
          width: `${shown}%`,
          height: '100%',
          borderRadius: height / 2,
          background: colour,
          transition: 'width 1s cubic-bezier(.2,.8,.2,1)',
        }}
      />
    </div>
  );
}
