import { describe, expect, it } from 'vitest';
import { shareEqual } from '../../../src/live/share-equal';

const top = () => [{ name: 'app', cpu_pct: 1.5, mem_mb: 40 }, { name: 'db', cpu_pct: 0, mem_mb: 9 }];

describe('shareEqual', () => {
  it('gives back the previous answer when the next one equals it', () => {
    const before = { cpu_pct: 3, per_core: [1, 2], top: top() };
    expect(shareEqual(before, { cpu_pct: 3, per_core: [1, 2], top: top() })).toBe(before);
  });

  it('keeps the equal parts of a changed answer and takes the new ones', () => {
    const before = { cpu_pct: 3, top: top() };
    const next = shareEqual(before, { cpu_pct: 4, top: [top()[0], { name: 'db', cpu_pct: 2, mem_mb: 9 }] });
    expect(next).toEqual({ cpu_pct: 4, top: [top()[0], { name: 'db', cpu_pct: 2, mem_mb: 9 }] });
    expect(next).not.toBe(before);
    expect(next.top[0]).toBe(before.top[0]);
    expect(next.top[1]).not.toBe(before.top[1]);
  });

  it.each([
    ['a missing key', { a: 1, b: 2 }, { a: 1 }],
    ['an added key', { a: 1 }, { a: 1, b: undefined }],
    ['a shorter list', [1, 2], [1]],
    ['a list for an object', { 0: 1 }, [1]],
    ['null for an object', { a: 1 }, null],
    ['a value for nothing yet', undefined, { a: 1 }],
  ])('takes the next answer for %s', (_, before, after) => {
    const next = shareEqual(before, after);
    expect(next).toEqual(after);
    expect(next).not.toBe(before);
  });
});
