import { describe, expect, it } from 'vitest';
import type { DeviceInfo } from '../../../src/bridge/records';
import { testList } from '../../../src/pages/check/flow-readings';
import { touchCell } from '../../../src/hands-on/touch-cell';

const device = (platform: string, model: string) => ({ platform, model }) as DeviceInfo;
const BOX = { left: 10, top: 20, width: 600, height: 1200 };

describe('touch grid', () => {
  it.each([
    { x: 10, y: 20, cell: 0 },
    { x: 609.9, y: 20, cell: 5 },
    { x: 110, y: 120, cell: 7 },
    { x: 609.9, y: 1219.9, cell: 71 },
    { x: 610, y: 100, cell: null },
    { x: 9.9, y: 100, cell: null },
    { x: 300, y: 1220, cell: null },
    { x: 300, y: 19, cell: null },
  ])('($x, $y) is cell $cell', ({ x, y, cell }) => {
    expect(touchCell(x, y, BOX)).toBe(cell);
  });

  it('an empty box has no cells', () => {
    expect(touchCell(0, 0, { left: 0, top: 0, width: 0, height: 0 })).toBeNull();
  });
});

describe('test lists by platform', () => {
  it.each([
    { d: device('android', 'Pixel 8'), want: ['display', 'touch', 'speaker', 'mic', 'camera', 'vibrate', 'buttons'] },
    { d: device('ios', 'iPhone 15'), want: ['parts', 'display', 'touch', 'speaker', 'mic', 'camera', 'vibrate'] },
    { d: device('ios', 'iPad Pro 13-inch (M4)'), want: ['parts', 'display', 'touch', 'speaker', 'mic', 'camera'] },
    { d: device('windows', 'ThinkPad'), want: [] },
  ])('$d.platform $d.model, before the details', ({ d, want }) => {
    expect(testList(undefined, d)).toEqual(want);
  });
});
