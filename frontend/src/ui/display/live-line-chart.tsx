import { LineChart } from './line-chart';
import type { LiveSample } from '../../live/live-history';
import { useLiveValue } from '../../live/live-context';

export interface LiveSeries {
  pick: (sample: LiveSample) => number;
  colour: string;
}

interface LiveLineChartProps {
  series: LiveSeries[];
  max?: number | null;
  height?: number;
}

/** A line chart of the live history that follows the samples by itself. */
export function LiveLineChart({ series, max, height }: LiveLineChartProps) {
  const hist = useLiveValue((s) => s.hist);
  return <LineChart series={series.map((s) => ({ values: hist.map(s.pick), colour: s.colour }))} max={max} height={height} />;
}
