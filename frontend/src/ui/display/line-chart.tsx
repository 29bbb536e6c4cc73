import { useLayoutEffect, useRef, useState } from 'react';
import { drawLineChart } from './line-chart-draw';
import { chartLines, type ChartSeries } from './line-chart-geometry';

interface LineChartProps {
  series: ChartSeries[];
  max?: number | null;
  height?: number;
}

// The guide lines take the theme's line colour, read once per theme: reading a style right
// after a sample's figures were written would have the page's style worked out again at once.
function useLineColour(ref: React.RefObject<HTMLCanvasElement | null>): string {
  const [colour, setColour] = useState('');
  useLayoutEffect(() => {
    const read = () => setColour(getComputedStyle(ref.current!).getPropertyValue('--line').trim());
    read();
    const observer = new MutationObserver(read);
    observer.observe(document.documentElement, { attributes: true, attributeFilter: ['data-theme'] });
    return () => observer.disconnect();
  }, [ref]);
  return colour;
}

function useWidth(ref: React.RefObject<HTMLCanvasElement | null>): number {
  const [width, setWidth] = useState(0);
  useLayoutEffect(() => {
    const canvas = ref.current!;
    setWidth(canvas.clientWidth);
    const observer = new ResizeObserver(() => setWidth(canvas.clientWidth));
    observer.observe(canvas);
    return () => observer.disconnect();
  }, [ref]);
  return width;
}

/**
 * A line chart on a canvas. Live charts change with every sample: drawn on a canvas, a new sample
 * repaints only the chart's own pixels, where a drawing of page elements is laid out again and
 * repaints the card around it. `data-points` gives the points of each line drawn.
 */
export function LineChart({ series, max, height = 120 }: LineChartProps) {
  const ref = useRef<HTMLCanvasElement>(null);
  const width = useWidth(ref);
  const gridColour = useLineColour(ref);
  const lines = chartLines(series, max, height);
  useLayoutEffect(() => {
    const canvas = ref.current!;
    const ratio = window.devicePixelRatio || 1;
    const w = Math.round(width * ratio);
    const h = Math.round(height * ratio);
    // Setting a canvas's size, even to the same value, lays it out again: only when it changes.
    if (canvas.width !== w) canvas.width = w;
    if (canvas.height !== h) canvas.height = h;
    const pen = canvas.getContext('2d');
    if (!pen || w === 0) return;
    pen.setTransform(1, 0, 0, 1, 0, 0);
    pen.clearRect(0, 0, w, h);
    pen.setTransform(ratio, 0, 0, ratio, 0, 0);
    drawLineChart(pen, lines, width, height, gridColour);
  }, [lines, width, height, gridColour]);
  return (
    <canvas
      ref={ref}
      className="line-chart"
      data-points={lines.map((l) => l.points.length).join(' ')}
      style={{ display: 'block', width: '100%', height }}
      aria-hidden="true"
    />
  );
}
