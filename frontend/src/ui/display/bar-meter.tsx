import { clampPct } from './clamp-pct';
import { useGrowIn } from './use-grow-in';

interface BarMeterProps {
  value: number;
  colour?: string;
  height?: number;
}

export function BarMeter({ value, colour = 'var(--accent)', height = 8 }: BarMeterProps) {
  const shown = useGrowIn(clampPct(value));
  const radius = height / 2;
  // The fill grows by uncovering (clip-path), not by widening, so its animation repaints the bar
  // alone and never lays out the page.
  return (
    <div className="bar-meter" style={{ height, borderRadius: radius, background: 'var(--line)', overflow: 'hidden' }}>
      <div
        style={{
          height: '100%',
          borderRadius: radius,
          background: colour,
          clipPath: `inset(0 ${100 - shown}% 0 0 round ${radius}px)`,
          transition: 'clip-path 1s cubic-bezier(.2,.8,.2,1)',
        }}
      />
    </div>
  );
}
