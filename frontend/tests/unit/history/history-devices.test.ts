import { describe, expect, it } from 'vitest';
import type { DeviceInfo } from '../../../src/bridge/records';
import { deviceKey, historyDevices, reportsOf } from '../../../src/pages/history/history-devices';
import type { Report } from '../../../src/report/report';

const pc = { platform: 'windows', model: 'LENOVO 20XW', serial_masked: 'PF2A••••E12' } as DeviceInfo;
const otherPc = { platform: 'windows', model: 'HP 840', serial_masked: null } as DeviceInfo;
const iphone = { platform: 'ios', model: 'iPhone 13', serial_masked: 'F2LX••••DEF' } as DeviceInfo;
const report = (id: string, device: DeviceInfo) => ({ id, device }) as Report;

// Newest first, as the store keeps them.
const stored = [report('P2', iphone), report('C2', pc), report('P1', iphone), report('C1', pc)];

describe('history per device', () => {
  it('keeps an iPhone report out of this computer\'s history, and the other way round', () => {
    expect(reportsOf(stored, deviceKey(pc)).map((r) => r.id)).toEqual(['C2', 'C1']);
    expect(reportsOf(stored, deviceKey(iphone)).map((r) => r.id)).toEqual(['P2', 'P1']);
    expect(reportsOf(stored, null)).toEqual([]);
  });

  it.each([
    ['this computer first, then the others by their newest report', stored, pc, ['LENOVO 20XW · PF2A••••E12', 'iPhone 13 · F2LX••••DEF']],
    ['this computer also without a report of its own', [report('P1', iphone)], otherPc, ['HP 840', 'iPhone 13 · F2LX••••DEF']],
    ['before the computer is known, its newest report stands for it', stored, null, ['LENOVO 20XW · PF2A••••E12', 'iPhone 13 · F2LX••••DEF']],
    ['only phones and no computer yet', [report('P1', iphone)], null, ['iPhone 13 · F2LX••••DEF']],
    ['nothing at all', [], null, []],
  ])('lists %s', (_, list, device, labels) => {
    expect(historyDevices(list, device).map((d) => d.label)).toEqual(labels);
  });

  it('tells two phones of one model apart by their serial', () => {
    const twin = { ...iphone, serial_masked: 'AAAA••••BBB' };
    expect(deviceKey(twin)).not.toBe(deviceKey(iphone));
  });
});
