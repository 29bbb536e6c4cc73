import { code128 } from './code128';

const QUIET = 10;
const MAX_PX = 360;

interface Bar {
  x: number;
  w: number;
}

function bars(widths: string): { bars: Bar[]; width: number } {
  const out: Bar[] = [];
  let x = QUIET;
  [...widths].forEach((digit, i) => {
    const w = Number(digit);
    if (i % 2 === 0) out.push({ x, w });
    x += w;
  });
  return { bars: out, width: x + QUIET };
}

/** The value as a scannable Code 128 symbol; nothing when it holds a character the code cannot carry. */
export function Barcode({ value, h = 46 }: { value: string; h?: number }) {
  const widths = code128(value);
  if (widths === null) return null;
  const { bars: drawn, width } = bars(widths);
  return (
    <svg
      viewBox={`0 0 ${width} ${h}`}
      preserveAspectRatio="none"
      role="img"
      aria-label={value}
      data-barcode=""
      style={{ display: 'block', background: '#fff', borderRadius: 4, width: Math.min(2 * width, MAX_PX), maxWidth: '100%', height: h }}
    >
      {drawn.map((bar) => (
        <rect key={bar.x} x={bar.x} y={0} width={bar.w} height={h} fill="#000" />
      ))}
    </svg>
  );
}
