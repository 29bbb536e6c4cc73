export const CHART_WIDTH = 600;

export interface ChartSeries {
  values: number[];
  colour: string;
}

export function chartScale(series: ChartSeries[], max?: number | null): number {
  if (max != null) return max;
  const largest = Math.max(0, ...series.flatMap((s) => s.values.filter(Number.isFinite)));
  return Math.max(1, 1.15 * largest);
}

/** Points of one series; shorter series end at the right edge. */
export function seriesPoints(values: number[], longest: number, scale: number, height: number): [number, number][] {
  const n = Math.max(2, longest);
  const m = values.length;
  return values.map((v, i) => {
    const x = ((i + n - m) / (n - 1)) * CHART_WIDTH;
    const value = Number.isFinite(v) ? Math.max(0, v) : 0;
    const y = height - 2 - (Math.min(value, scale) / scale) * (height - 6);
    return [x, y];
  });
}

export interface ChartLine {
  colour: string;
  points: [number, number][];
  /** The first series is also filled below its line. */
  area: boolean;
}

/** The lines a chart draws: every series with at least two values, in the chart's own units. */
export function chartLines(series: ChartSeries[], max: number | null | undefined, height: number): ChartLine[] {
  const scale = chartScale(series, max);
  const longest = Math.max(0, ...series.map((s) => s.values.length));
  return series.flatMap((s, index) =>
    s.values.length < 2 ? [] : [{ colour: s.colour, points: seriesPoints(s.values, longest, scale, height), area: index === 0 }],
  );
}
