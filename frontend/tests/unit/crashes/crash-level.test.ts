import { describe, expect, it } from 'vitest';
import { crashLevel } from '../../../src/report/crash-level';

describe('crashLevel', () => {
  it.each([
    { system: 5, hw: 0, power: 0, want: 'bad' },
    { system: 0, hw: 1, power: 0, want: 'bad' },
    { system: 4, hw: 0, power: 0, want: 'warn' },
    { system: 2, hw: null, power: null, want: 'warn' },
    { system: 1, hw: 0, power: 4, want: 'ok' },
    { system: 1, hw: 0, power: 5, want: 'warn' },
    { system: 1, hw: null, power: null, want: 'ok' },
    { system: 0, hw: 0, power: 0, want: 'ok' },
  ])('system $system, hw $hw, power $power: $want', ({ want, ...counts }) => {
    expect(crashLevel(counts)).toBe(want);
  });
});
