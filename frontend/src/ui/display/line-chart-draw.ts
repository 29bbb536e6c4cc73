import { CHART_WIDTH, type ChartLine } from './line-chart-geometry';

/** What drawing a chart needs of a canvas context, so that a test can record it. */
export type ChartPen = Pick<
  CanvasRenderingContext2D,
  | 'beginPath' | 'moveTo' | 'lineTo' | 'closePath' | 'stroke' | 'fill' | 'setLineDash' | 'save' | 'restore'
  | 'strokeStyle' | 'fillStyle' | 'lineWidth' | 'lineJoin' | 'globalAlpha'
>;

export const GRID_FRACTIONS = [0.25, 0.5, 0.75];
const GRID_DASH = [3, 5];
const AREA_ALPHA = 0.12;

function trace(pen: ChartPen, points: [number, number][], sx: number): void {
  pen.beginPath();
  points.forEach(([x, y], i) => (i === 0 ? pen.moveTo(x * sx, y) : pen.lineTo(x * sx, y)));
}

/**
 * Draws the chart on a cleared surface `width` × `height` CSS pixels: dashed guide lines at a
 * quarter, half and three quarters, the first series' area, then every line 2 px wide. The
 * chart's units are stretched to the width; strokes keep their width.
 */
export function drawLineChart(pen: ChartPen, lines: ChartLine[], width: number, height: number, gridColour: string): void {
  const sx = width / CHART_WIDTH;
  pen.strokeStyle = gridColour;
  pen.lineWidth = 1;
  pen.setLineDash(GRID_DASH);
  for (const f of GRID_FRACTIONS) {
    pen.beginPath();
    pen.moveTo(0, f * height);
    pen.lineTo(width, f * height);
    pen.stroke();
  }
  pen.setLineDash([]);
  for (const line of lines) {
    if (line.area) {
      trace(pen, line.points, sx);
      pen.lineTo(line.points[line.points.length - 1][0] * sx, height);
      pen.lineTo(line.points[0][0] * sx, height);
      pen.closePath();
      pen.save();
      pen.globalAlpha = AREA_ALPHA;
      pen.fillStyle = line.colour;
      pen.fill();
      pen.restore();
    }
    trace(pen, line.points, sx);
    pen.strokeStyle = line.colour;
    pen.lineWidth = 2;
    pen.lineJoin = 'round';
    pen.stroke();
  }
}
