import { describe, expect, it } from 'vitest';
import type { CableDevice } from '../../../src/bridge/records';
import { cableStep } from '../../../src/shell/cable-diff';

const quest: CableDevice = { id: 'and:quest', kind: 'vr', name: 'Meta Quest 3' };
const iphone: CableDevice = { id: 'ios:0001', kind: 'ios', name: 'iPhone / iPad' };
const pixel: CableDevice = { id: 'and:px9', kind: 'android', name: 'Pixel 9' };

describe('cable watcher step', () => {
  it.each<{ name: string; previous: string[] | null; answer: CableDevice[]; notice: CableDevice | null }>([
    { name: 'first answer never raises a notice', previous: null, answer: [quest, iphone], notice: null },
    { name: 'a device plugged in later raises one', previous: [], answer: [quest], notice: quest },
    { name: 'devices already there stay quiet', previous: ['and:quest'], answer: [quest], notice: null },
    { name: 'the first new device in answer order wins', previous: ['ios:0001'], answer: [iphone, pixel, quest], notice: pixel },
    { name: 'unplugging raises nothing', previous: ['and:quest', 'ios:0001'], answer: [iphone], notice: null },
    { name: 'a device plugged again after leaving is new again', previous: [], answer: [iphone], notice: iphone },
  ])('$name', ({ previous, answer, notice }) => {
    const step = cableStep(previous, answer);
    expect(step.notice).toEqual(notice);
    expect(step.seen).toEqual(answer.map((d) => d.id));
  });
});
