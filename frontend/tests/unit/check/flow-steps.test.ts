import { describe, expect, it } from 'vitest';
import type { HardwareDetails } from '../../../src/bridge/records';
import { FALLBACK_DETAILS, testList } from '../../../src/pages/check/flow-readings';
import { currentStep, introMinutes, minutesLeft, stepTotal } from '../../../src/pages/check/flow-steps';

describe('step counter', () => {
  it.each([
    { name: '6 tests, deep, automatic', step: -1, tests: 6, purpose: 'deep', total: 8, at: 1, left: 4 },
    { name: '6 tests, deep, first test', step: 0, tests: 6, purpose: 'deep', total: 8, at: 2, left: 4 },
    { name: '6 tests, deep, last test', step: 5, tests: 6, purpose: 'deep', total: 8, at: 7, left: 1 },
    { name: '6 tests, deep, purpose question', step: 6, tests: 6, purpose: 'deep', total: 8, at: 8, left: 1 },
    { name: '3 tests, buy, automatic', step: -1, tests: 3, purpose: 'buy', total: 4, at: 1, left: 2 },
    { name: '5 tests, sell, automatic (3.5 rounds up)', step: -1, tests: 5, purpose: 'sell', total: 6, at: 1, left: 4 },
  ])('$name', ({ step, tests, purpose, total, at, left }) => {
    const position = { step, tests, purpose };
    expect(stepTotal(position)).toBe(total);
    expect(currentStep(position)).toBe(at);
    expect(minutesLeft(position)).toBe(left);
  });

  it.each([[6, 6], [5, 6], [4, 5], [3, 4]])('tells the intro about %i tests in %i minutes', (tests, minutes) => {
    expect(introMinutes(tests)).toBe(minutes);
  });
});

describe('testList', () => {
  const flags = (has_speaker: boolean, has_mic: boolean, has_camera: boolean): HardwareDetails => ({ ...FALLBACK_DETAILS, has_speaker, has_mic, has_camera });
  it.each([
    { name: 'details not answered', details: undefined, want: [] },
    { name: 'the fallback details', details: FALLBACK_DETAILS, want: ['display', 'keyboard', 'pointer', 'speaker', 'mic', 'camera'] },
    { name: 'no camera', details: flags(true, true, false), want: ['display', 'keyboard', 'pointer', 'speaker', 'mic'] },
    { name: 'a failed inventory', details: flags(false, false, false), want: ['display', 'keyboard', 'pointer'] },
  ])('$name', ({ details, want }) => {
    expect(testList(details)).toEqual(want);
  });
});
