import { describe, expect, it } from 'vitest';
import { parseShadows, shadowReach } from '../../../src/ui/glass-shadow';

describe('glass shadow', () => {
  it.each([
    { text: '0 1px 2px #0f172a0a, 0 8px 24px #0f172a0d', want: [{ x: 0, y: 1, blur: 2, colour: '#0f172a0a' }, { x: 0, y: 8, blur: 24, colour: '#0f172a0d' }] },
    { text: '-2px 0 4px rgba(0, 0, 0, 0.2)', want: [{ x: -2, y: 0, blur: 4, colour: 'rgba(0, 0, 0, 0.2)' }] },
    // What the image cannot stand for keeps the plain box-shadow.
    { text: 'inset 0 1px 2px #000', want: null },
    { text: '0 1px 2px 3px #000', want: null },
    { text: '0 1em 2px #000', want: null },
    { text: 'none', want: null },
    { text: '', want: null },
  ])('reads "$text"', ({ text, want }) => {
    expect(parseShadows(text)).toEqual(want);
  });

  it('reaches two blur deviations past the edges and past the corners inside', () => {
    const shadows = parseShadows('0 1px 2px #0f172a0a, 0 8px 24px #0f172a0d')!;
    expect(shadowReach(shadows, 20)).toEqual({
      out: { top: 16, right: 24, bottom: 32, left: 24 },
      inside: { top: 52, right: 44, bottom: 36, left: 44 },
    });
  });
});
