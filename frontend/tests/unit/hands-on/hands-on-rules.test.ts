import { describe, expect, it } from 'vitest';
import { countPressed, KEY_ROWS, keyLabel, keyWidth, LAYOUT_CODES } from '../../../src/hands-on/keyboard-layout';
import { micLevel } from '../../../src/hands-on/mic-level';

describe('keyboard board', () => {
  it('has 76 keys in rows of 13, 14, 14, 13, 12 and 10', () => {
    expect(KEY_ROWS.map((r) => r.length)).toEqual([13, 14, 14, 13, 12, 10]);
    expect(LAYOUT_CODES.size).toBe(76);
  });

  it.each([
    ['KeyQ', false, 'Q', 1],
    ['Digit1', false, '1', 1],
    ['F5', false, 'F5', 1],
    ['Backquote', false, '`', 1],
    ['Backslash', false, '\\', 1],
    ['Backspace', false, '⌫', 1.6],
    ['Space', false, 'Space', 5],
    ['ShiftRight', false, 'Shift', 2.2],
    ['MetaLeft', false, 'Win', 1],
    ['MetaLeft', true, '⌘', 1],
    ['ControlLeft', true, '⌃', 1],
    ['AltRight', true, '⌥', 1],
  ])('%s (mac %s) reads %s with width %s', (code, mac, label, width) => {
    expect(keyLabel(code, mac)).toBe(label);
    expect(keyWidth(code)).toBe(width);
  });

  it.each([
    { pressed: ['Numpad1'], count: 0 },
    { pressed: ['Numpad1', 'AudioVolumeUp', 'KeyA'], count: 1 },
    { pressed: ['Escape', 'Space', 'ArrowUp'], count: 3 },
  ])('counts $pressed as $count', ({ pressed, count }) => {
    expect(countPressed(new Set(pressed))).toBe(count);
  });
});

describe('micLevel', () => {
  const frame = (value: number) => new Float32Array(1024).fill(value);
  it.each([
    { value: 0, level: 0, heard: false },
    // 0.03 itself is not sound; a float just above it is.
    { value: 0.03, level: 0.18, heard: false },
    { value: 0.031, level: 0.186, heard: true },
    { value: 0.5, level: 1, heard: true },
  ])('a steady $value: level $level, heard $heard', ({ value, level, heard }) => {
    const got = micLevel(frame(value));
    expect(got.level).toBeCloseTo(level, 3);
    expect(got.heard).toBe(heard);
  });
});
