import { describe, expect, it } from 'vitest';
import type { DeviceDisk, DeviceInfo, HardwareDetails, LiveStats, SecurityCheck } from '../../../src/bridge/records';
import { appsTone, cpuTone, fanState, memoryShare, memoryTone, storageTone } from '../../../src/pages/overview/card-tones';
import { liveVerdict } from '../../../src/pages/overview/live-verdict';
import { netTone } from '../../../src/speed/network-card';

const disk = (total: number, avail: number): DeviceDisk => ({ name: 'C:', mount: '/', total_gb: total, avail_gb: avail, kind: 'ssd' });
const live = (over: Partial<LiveStats>): LiveStats => ({
  cpu_pct: 0, per_core: [], mem_used_gb: 0, mem_total_gb: 0, swap_used_gb: 0, net_down_mbps: 0, net_up_mbps: 0, processes: 0, top: [], ...over,
});
const topAt = (cpu: number) => live({ top: [{ name: 'x', cpu_pct: cpu, mem_mb: 1 }] });

describe('overview card tones', () => {
  it.each([
    ['cpu without a sample', cpuTone(undefined), 'ok'],
    ['cpu 59.9', cpuTone(59.9), 'ok'],
    ['cpu 60', cpuTone(60), 'warn'],
    ['cpu 85', cpuTone(85), 'err'],
    ['memory without a sample', memoryTone(memoryShare(null)), 'ok'],
    ['memory with a zero total', memoryTone(memoryShare(live({ mem_used_gb: 4, mem_total_gb: 0 }))), 'ok'],
    ['memory 75 %', memoryTone(memoryShare(live({ mem_used_gb: 12, mem_total_gb: 16 }))), 'warn'],
    ['memory 90 %', memoryTone(memoryShare(live({ mem_used_gb: 9, mem_total_gb: 10 }))), 'err'],
    ['9 % free and healthy', storageTone(disk(100, 9), 'ok'), 'warn'],
    ['10 % free and healthy', storageTone(disk(100, 10), 'ok'), 'ok'],
    ['failing with space', storageTone(disk(100, 80), 'fail'), 'err'],
    ['warning with space', storageTone(disk(100, 80), 'warn'), 'warn'],
    ['no disk', storageTone(undefined, undefined), 'na'],
    ['unknown health with space', storageTone(disk(100, 80), 'unknown'), 'na'],
    ['health from a failed inventory', storageTone(disk(100, 80), ''), 'na'],
    ['unknown health and 9 % free', storageTone(disk(100, 9), 'unknown'), 'warn'],
    ['top app at 49 %', appsTone(topAt(49)), 'ok'],
    ['top app at 79 %', appsTone(topAt(79)), 'warn'],
    ['top app at 80 %', appsTone(topAt(80)), 'err'],
    ['no sample', appsTone(null), 'ok'],
    ['25 Mbps', netTone(25), 'ok'],
    ['24 Mbps', netTone(24), 'warn'],
    ['5 Mbps', netTone(5), 'warn'],
    ['4 Mbps', netTone(4), 'err'],
  ])('%s is %s', (_, tone, expected) => {
    expect(tone).toBe(expected);
  });

  it.each([
    { fans: [{ rpm: 3420, min: 1200, max: 5700 }], state: { max: 3420, top: 5700, tone: 'warn' } },
    { fans: [{ rpm: 1700, min: 1200, max: 5700 }, { rpm: 1800, min: 1200, max: 5000 }], state: { max: 1800, top: 5700, tone: 'ok' } },
    { fans: [{ rpm: 2000, min: 0, max: 0 }], state: { max: 2000, top: 0, tone: 'ok' } },
    { fans: [], state: { max: 0, top: 0, tone: 'ok' } },
  ])('fans $fans.length: $state.tone', ({ fans, state }) => {
    expect(fanState(fans)).toEqual(state);
  });
});

describe('live verdict', () => {
  const device: DeviceInfo = { platform: 'windows', model: 'M', serial_masked: null, os_name: '', os_version: '', cpu: '', cores: 4, ram_gb: 8, disks: [], battery: null };
  const details: HardwareDetails = { sections: [], disk_health: 'ok', disk_health_detail: '', driver_issues: [], has_camera: true, has_mic: true, has_speaker: true };
  const check = (id: string, status: string): SecurityCheck => ({ id, status, detail: '', source: 'auto' });

  it.each([
    { name: 'nothing yet', input: { device: null, details: null, checks: null }, tone: 'ok', scored: false },
    { name: 'checks missing', input: { device, details, checks: null }, tone: 'ok', scored: false },
    { name: 'the crash scan still running', input: { device, details, checks: [], crashes: undefined }, tone: 'ok', scored: false },
    { name: 'all fine', input: { device, details, checks: [] }, tone: 'ok', scored: true },
    { name: 'a driver issue', input: { device, details: { ...details, driver_issues: ['x', 'y'] }, checks: [] }, tone: 'warn', scored: true },
    { name: 'a failing disk', input: { device, details: { ...details, disk_health: 'fail' as const }, checks: [] }, tone: 'err', scored: true },
    { name: 'management bypass with a score of 80', input: { device, details, checks: [check('mdm', 'warn')] }, tone: 'err', scored: true },
  ])('$name: $tone', ({ input, tone, scored }) => {
    const verdict = liveVerdict({ win: null, crashes: null, ...input });
    expect(verdict.tone).toBe(tone);
    expect(verdict.result !== null).toBe(scored);
  });
});
