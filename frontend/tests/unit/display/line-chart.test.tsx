import { act } from 'react';
import { createRoot } from 'react-dom/client';
import { afterEach, describe, expect, it } from 'vitest';
import { LineChart } from '../../../src/ui/display/line-chart';
import { drawLineChart, type ChartPen } from '../../../src/ui/display/line-chart-draw';
import { chartLines, type ChartSeries } from '../../../src/ui/display/line-chart-geometry';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;
let host: HTMLDivElement;
afterEach(() => host?.remove());

describe('chart lines', () => {
  it.each([
    { name: 'no series', series: [], lines: [] },
    { name: 'one point draws nothing', series: [{ values: [5], colour: '#f00' }], lines: [] },
    {
      name: 'the first series gets the area',
      series: [{ values: [1, 2], colour: '#f00' }, { values: [1, 2, 3], colour: '#0f0' }],
      lines: [{ colour: '#f00', n: 2, area: true }, { colour: '#0f0', n: 3, area: false }],
    },
    {
      name: 'no area when the first series is too short',
      series: [{ values: [1], colour: '#f00' }, { values: [1, 2], colour: '#0f0' }],
      lines: [{ colour: '#0f0', n: 2, area: false }],
    },
  ])('$name', ({ series, lines }) => {
    expect(chartLines(series, 100, 120).map((l) => ({ colour: l.colour, n: l.points.length, area: l.area }))).toEqual(lines);
  });

  it('aligns the last points of series of different lengths at the right edge', () => {
    const lines = chartLines([{ values: [0, 10], colour: '#f00' }, { values: [0, 5, 10], colour: '#0f0' }], null, 120);
    expect(lines.map((l) => l.points.at(-1)![0])).toEqual([600, 600]);
    expect(lines[0].points[0][0]).toBe(300);
  });
});

// Records the paths a chart strokes and fills, with the style each was drawn in.
function recordingPen() {
  const shapes: { kind: 'stroke' | 'fill'; style: string; alpha: number; width: number; dash: number[]; path: number[][] }[] = [];
  let path: number[][] = [];
  let dash: number[] = [];
  const saved: number[] = [];
  const pen = {
    strokeStyle: '', fillStyle: '', lineWidth: 1, lineJoin: 'miter', globalAlpha: 1,
    beginPath: () => { path = []; },
    moveTo: (x: number, y: number) => path.push([x, y]),
    lineTo: (x: number, y: number) => path.push([x, y]),
    closePath: () => undefined,
    setLineDash: (d: number[]) => { dash = d; },
    save: () => saved.push(pen.globalAlpha),
    restore: () => { pen.globalAlpha = saved.pop() ?? 1; },
    stroke: () => shapes.push({ kind: 'stroke', style: String(pen.strokeStyle), alpha: pen.globalAlpha, width: pen.lineWidth, dash, path }),
    fill: () => shapes.push({ kind: 'fill', style: String(pen.fillStyle), alpha: pen.globalAlpha, width: pen.lineWidth, dash, path }),
  };
  return { pen: pen as unknown as ChartPen, shapes };
}

describe('drawing a chart', () => {
  const draw = (series: ChartSeries[], width = 300) => {
    const { pen, shapes } = recordingPen();
    drawLineChart(pen, chartLines(series, 100, 40), width, 40, '#e5e7eb');
    return shapes;
  };

  it('draws three dashed guide lines across the width in the grid colour', () => {
    const grid = draw([]);
    expect(grid.map((s) => s.path)).toEqual([[[0, 10], [300, 10]], [[0, 20], [300, 20]], [[0, 30], [300, 30]]]);
    expect(grid.every((s) => s.kind === 'stroke' && s.style === '#e5e7eb' && s.width === 1 && s.dash.length === 2)).toBe(true);
  });

  it('fills the first series faintly down to the bottom, then strokes every line solid and 2 px wide', () => {
    const shapes = draw([{ values: [100, 0], colour: '#f00' }, { values: [50, 50], colour: '#0f0' }]).slice(3);
    expect(shapes.map((s) => [s.kind, s.style, s.alpha])).toEqual([['fill', '#f00', 0.12], ['stroke', '#f00', 1], ['stroke', '#0f0', 1]]);
    expect(shapes[0].path).toEqual([[0, 4], [300, 38], [300, 40], [0, 40]]);
    expect(shapes.slice(1).every((s) => s.width === 2 && s.dash.length === 0)).toBe(true);
  });

  it('stretches the chart to the width it is given', () => {
    const [line] = draw([{ values: [0, 0, 0], colour: '#f00' }], 900).slice(4);
    expect(line.path.map(([x]) => x)).toEqual([0, 450, 900]);
  });
});

it('tells the points of each line drawn', () => {
  host = document.createElement('div');
  document.body.append(host);
  const root = createRoot(host);
  act(() => root.render(<LineChart series={[{ values: [1, 2, 3], colour: '#f00' }, { values: [4], colour: '#0f0' }]} />));
  expect(host.querySelector('canvas')!.dataset.points).toBe('3');
  act(() => root.unmount());
});
