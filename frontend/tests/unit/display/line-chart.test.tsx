import { act } from 'react';
import { createRoot } from 'react-dom/client';
import { afterEach, expect, it } from 'vitest';
import { LineChart } from '../../../src/ui/display/line-chart';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;
let host: HTMLDivElement;
afterEach(() => host?.remove());

function draw(series: { values: number[]; colour: string }[]) {
  host = document.createElement('div');
  document.body.append(host);
  const root = createRoot(host);
  act(() => root.render(<LineChart series={series} height={120} />));
  return {
    lines: [...host.querySelectorAll('polyline')].map((p) => p.getAttribute('points')),
    areas: host.querySelectorAll('polygon').length,
    grid: host.querySelectorAll('line').length,
  };
}

it.each([
  { name: 'no series', series: [], lines: 0, areas: 0 },
  { name: 'one point draws nothing', series: [{ values: [5], colour: '#f00' }], lines: 0, areas: 0 },
  { name: 'first series gets the area', series: [{ values: [1, 2], colour: '#f00' }, { values: [1, 2, 3], colour: '#0f0' }], lines: 2, areas: 1 },
])('$name', ({ series, lines, areas }) => {
  const drawn = draw(series);
  expect(drawn.lines).toHaveLength(lines);
  expect(drawn.areas).toBe(areas);
  expect(drawn.grid).toBe(3);
});

it('aligns the last points of series of different lengths at the right edge', () => {
  const { lines } = draw([{ values: [0, 10], colour: '#f00' }, { values: [0, 5, 10], colour: '#0f0' }]);
  const lastX = lines.map((l) => l!.split(' ').at(-1)!.split(',')[0]);
  expect(lastX).toEqual(['600', '600']);
  expect(lines[0]!.split(' ')[0].split(',')[0]).toBe('300');
});
