import { CHART_WIDTH, chartScale, seriesPoints, type ChartSeries } from './line-chart-geometry';

interface LineChartProps {
  series: ChartSeries[];
  max?: number | null;
  height?: number;
}

export function LineChart({ series, max, height = 120 }: LineChartProps) {
  const scale = chartScale(series, max);
  const longest = Math.max(0, ...series.map((s) => s.values.length));
  const grid = [0.25, 0.5, 0.75].map((f) => f * height);
  return (
    <svg
      className="line-chart"
      viewBox={`0 0 ${CHART_WIDTH} ${height}`}
      preserveAspectRatio="none"
      width="100%"
      height={height}
      style={{ display: 'block' }}
      aria-hidden="true"
    >
      {grid.map((y) => (
        <line key={y} x1={0} x2={CHART_WIDTH} y1={y} y2={y} stroke="var(--line)" strokeDasharray="3 5" vectorEffect="non-scaling-stroke" />
      ))}
      {series.map((s, index) => {
        if (s.values.length < 2) return null;
        const points = seriesPoints(s.values, longest, scale, height);
        const line = points.map(([x, y]) => `${x},${y}`).join(' ');
        const first = points[0][0];
        const last = points[points.length - 1][0];
        return (
          <g key={index}>
            {index === 0 && <polygon points={`${first},${height} ${line} ${last},${height}`} fill={s.colour} opacity={0.12} />}
            <polyline
              points={line}
              fill="none"
              stroke={s.colour}
              strokeWidth={2}
              strokeLinejoin="round"
              vectorEffect="non-scaling-stroke"
            />
          </g>
        );
      })}
    </svg>
  );
}
