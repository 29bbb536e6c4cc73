import { describe, expect, it } from 'vitest';
import type { DeepInfo, DeviceDisk, DeviceInfo, HardwareDetails } from '../../../src/bridge/records';
import { insightsFor } from '../../../src/pages/insights';
import { warrantyLink } from '../../../src/pages/warranty-link';
import { WARRANTY_PAGES } from '../../../src/pages/warranty-pages';

const device = (over: Partial<DeviceInfo> = {}): DeviceInfo => ({
  platform: 'windows', model: 'T14', serial_masked: null, os_name: 'Windows', os_version: '11', cpu: 'i7', cores: 8,
  ram_gb: 16, disks: [{ name: 'C', mount: 'C:\\', total_gb: 100, avail_gb: 50, kind: 'ssd' }], battery: null, ...over,
});
const memory = (args: string[] | null): HardwareDetails => ({
  sections: [{ id: 'memory', rows: [{ key: 'd.ram', value: '16 GB' }, { key: 'd.ramSticks', value: '', fmt: 'fmt.sticksSlots', args }] }],
  disk_health: 'ok', disk_health_detail: '', driver_issues: [], has_camera: true, has_mic: true, has_speaker: true,
});
const deep = (over: Partial<DeepInfo> = {}): DeepInfo => ({
  model_name: null, vendor: null, uptime_secs: 0, mem_total_gb: 16, mem_used_gb: 8, swap_used_gb: 0, power: null,
  wifi: null, bluetooth: null, ports: [], soldered: false, apple_silicon: false, ...over,
});
const wifi = (generation: number | null) => ({
  connected: true, standard: null, generation, band: null, channel: null, signal_dbm: null, signal_pct: null,
  noise_dbm: null, rate_mbps: null, supported: null,
});
const disk = (avail_gb: number, kind: DeviceDisk['kind'] = 'ssd'): DeviceDisk[] => [{ name: 'C', mount: 'C:\\', total_gb: 100, avail_gb, kind }];

describe('insightsFor', () => {
  it.each([
    { name: 'nothing to say', args: [device(), null, null] as const, want: [] },
    { name: 'one of two slots free', args: [device(), memory(['1', '2']), null] as const, want: [{ key: 'ins.ramFree', vars: { n: 1, slots: 2 }, tone: 'ok' }] },
    { name: 'every slot used', args: [device(), memory(['2', '2']), null] as const, want: [{ key: 'ins.ramFull', vars: { slots: 2 }, tone: 'info' }] },
    { name: 'no sticks counted', args: [device(), memory(['0', '2']), null] as const, want: [] },
    { name: 'arguments missing', args: [device(), memory(null), null] as const, want: [] },
    { name: 'a hard disk', args: [device({ disks: disk(50, 'hdd') }), null, null] as const, want: [{ key: 'ins.hdd', tone: 'warn' }] },
    { name: '9.4 GB free of 100', args: [device({ disks: disk(9.4) }), null, null] as const, want: [{ key: 'ins.diskFull', vars: { pct: 9, gb: 9 }, tone: 'warn' }] },
    { name: '10 GB free of 100', args: [device({ disks: disk(10) }), null, null] as const, want: [] },
    { name: 'no disks', args: [device({ disks: [] }), null, null] as const, want: [] },
    { name: 'swap of exactly 2 GB', args: [device(), null, deep({ swap_used_gb: 2 })] as const, want: [{ key: 'ins.swap', vars: { gb: 2 }, tone: 'info' }] },
    { name: 'swap of 1.9 GB', args: [device(), null, deep({ swap_used_gb: 1.9 })] as const, want: [] },
    { name: 'swap on an Android phone', args: [device({ platform: 'android' }), null, deep({ swap_used_gb: 3 })] as const, want: [] },
    { name: 'swap on an iPhone', args: [device({ platform: 'ios' }), null, deep({ swap_used_gb: 3 })] as const, want: [] },
    {
      name: 'a battery to replace', args: [device({ battery: { health_pct: 60, cycles: 900, design_wh: 50, full_wh: 30, charge_pct: 50, os_reported_pct: null, grade: 'replace' } }), null, null] as const,
      want: [{ key: 'ins.battery', tone: 'warn' }],
    },
    { name: 'Wi-Fi 4', args: [device(), null, deep({ wifi: wifi(4) })] as const, want: [{ key: 'ins.wifiOld', tone: 'info' }] },
    { name: 'Wi-Fi 5', args: [device(), null, deep({ wifi: wifi(5) })] as const, want: [] },
    { name: 'Wi-Fi generation unknown', args: [device(), null, deep({ wifi: wifi(null) })] as const, want: [] },
    {
      name: 'several, in rule order',
      args: [device({ disks: disk(5, 'hdd') }), memory(['1', '2']), deep({ swap_used_gb: 2.5, wifi: wifi(4) })] as const,
      want: [
        { key: 'ins.ramFree', vars: { n: 1, slots: 2 }, tone: 'ok' },
        { key: 'ins.hdd', tone: 'warn' },
        { key: 'ins.diskFull', vars: { pct: 5, gb: 5 }, tone: 'warn' },
        { key: 'ins.swap', vars: { gb: 2.5 }, tone: 'info' },
        { key: 'ins.wifiOld', tone: 'info' },
      ],
    },
  ])('$name', ({ args, want }) => {
    expect(insightsFor(args[0], args[1], args[2])).toEqual(want);
  });
});

describe('warrantyLink', () => {
  it.each([
    ['LENOVO', false, WARRANTY_PAGES.lenovo],
    ['Dell Inc.', false, WARRANTY_PAGES.dell],
    ['HP', false, WARRANTY_PAGES.hp],
    ['HP Inc.', false, WARRANTY_PAGES.hp],
    ['Hewlett-Packard', false, WARRANTY_PAGES.hp],
    ['HPE Server', false, null],
    ['ASUSTeK COMPUTER INC.', false, WARRANTY_PAGES.asus],
    ['Acer', false, WARRANTY_PAGES.acer],
    ['Microsoft Corporation', false, WARRANTY_PAGES.microsoft],
    ['Micro-Star International Co., Ltd.', false, WARRANTY_PAGES.msi],
    ['MSI', false, WARRANTY_PAGES.msi],
    ['Framework', false, null],
    ['', false, null],
    [null, false, null],
    [null, true, WARRANTY_PAGES.apple],
    ['LENOVO', true, WARRANTY_PAGES.apple],
  ])('%s (mac %s)', (vendor, mac, want) => {
    expect(warrantyLink(vendor, mac)).toBe(want);
  });

  it('names only secure public addresses', () => {
    for (const url of Object.values(WARRANTY_PAGES)) expect(new URL(url).protocol).toBe('https:');
  });
});
