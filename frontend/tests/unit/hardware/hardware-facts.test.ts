import { beforeEach, describe, expect, it } from 'vitest';
import type { CpuzInfo, DeviceInfo, RamStick, Win11Readiness } from '../../../src/bridge/records';
import { setLang } from '../../../src/i18n/translate';
import { chipsetName } from '../../../src/hardware/chipset-name';
import { phoneSpecRows } from '../../../src/hardware/phone-spec-rows';
import { cpuBoardRows } from '../../../src/hardware/cpu-board-rows';
import { ramFacts } from '../../../src/hardware/ram-facts';
import { cacheText, clockText, vramText } from '../../../src/hardware/spec-numbers';
import { win11Ready } from '../../../src/hardware/win11-ready';

beforeEach(() => setLang('en'));

const stick = (slot: string, maker: string | null, speed: number | null): RamStick => ({
  slot, capacity_gb: 8, speed, configured: speed, maker, part: null,
});

describe('ramFacts', () => {
  it.each([
    ['makers differing in case only, one speed', [stick('A', 'Samsung', 3200), stick('B', 'SAMSUNG', 3200)], 2, { mixed: false }],
    ['one maker, two speeds', [stick('A', 'Samsung', 2667), stick('B', 'Samsung', 3200)], 2, { mixed: true }],
    ['an empty maker is no maker', [stick('A', '', 3200), stick('B', 'Micron', 3200)], 2, { mixed: false }],
    ['two controllers', [stick('Controller0-ChannelA-DIMM0', 'M', 3200), stick('Controller1-ChannelA-DIMM0', 'M', 3200)], 2, { dual: true }],
    ['one channel token', [stick('ChannelA-DIMM0', 'M', 3200), stick('ChannelA-DIMM1', 'M', 3200)], 2, { dual: false }],
    ['slots unknown with two modules', [stick('A', 'M', 3200), stick('B', 'M', 3200)], null, { slots: 2, free: 0 }],
    ['a free slot', [stick('DIMM A', 'M', 3200)], 2, { slots: 2, free: 1, dual: false, mixed: false }],
  ])('%s', (_name, ram, slots, expected) => {
    expect(ramFacts(ram, slots)).toMatchObject(expected);
  });
});

describe('win11Ready', () => {
  const all: Win11Readiness = { is_win11: false, tpm2: true, secure_boot: true, uefi: true, cpu_ok: true, ram_ok: true, disk_ok: true };
  it.each([
    [{}, true],
    [{ secure_boot: null }, true],
    [{ cpu_ok: null }, true],
    [{ secure_boot: false }, false],
    [{ tpm2: false }, false],
    [{ disk_ok: false }, false],
  ])('%j gives %s', (change, expected) => {
    expect(win11Ready({ ...all, ...change })).toBe(expected);
  });
});

describe('number texts', () => {
  it.each([
    [cacheText, 1536, '1.5 MB'],
    [cacheText, 2048, '2 MB'],
    [cacheText, 512, '512 KB'],
    [clockText, 2400, '2.4 GHz'],
    [clockText, 3456, '3.46 GHz'],
    [vramText, 6144, '6 GB'],
    [vramText, 512, '512 MB'],
  ] as const)('%o of %d', (f, n, expected) => {
    expect(f(n)).toBe(expected);
  });
});

describe('chipsetName', () => {
  it.each([
    ['qcom sm8650', 'Snapdragon 8 Gen 3 (SM8650)'],
    ['MT6989', 'Dimensity 9300 (MT6989)'],
    ['SM1234', 'SM1234'],
    ['xsm8650', 'xsm8650'],
  ])('%s', (text, expected) => {
    expect(chipsetName(text)).toBe(expected);
  });
});

describe('cpuBoardRows', () => {
  const cpuz: CpuzInfo = {
    arch: 'x86_64', vendor: 'Intel', cores: 8, threads: 8, base_mhz: 2400, l2_kb: 1536, l3_kb: 0,
    board_maker: 'LENOVO', board_model: 'LNVNB161216', board_version: null, ram_type: 'DDR5', ram_maker: null,
    ram_speed: 5600, ram_slots: 2, ram_slots_used: 2, ram_max_gb: 64, ram_soldered: false, p_cores: null,
    e_cores: null, max_mhz: null, e_max_mhz: null, l1d_kb: null, l1i_kb: null, e_l2_kb: null,
  };

  it('leaves out absent and zero values, and threads equal to cores', () => {
    expect(cpuBoardRows(cpuz)).toEqual({
      cpu: [['Architecture', 'x86-64'], ['Base clock', '2.4 GHz'], ['L2 cache', '1.5 MB']],
      memory: [
        ['RAM type', 'DDR5'], ['RAM speed', '5,600 MT/s'], ['RAM slots', '2 slots, 2 in use'],
        ['Max RAM supported', '64 GB'], ['RAM upgrade', 'Yes: swap for larger modules'],
      ],
      system: [['Motherboard', 'LENOVO · LNVNB161216']],
    });
  });

  it.each([
    [{ threads: 16 }, 'cpu', ['Threads', '8 cores · 16 threads']],
    [{ ram_slots_used: 1 }, 'memory', ['RAM upgrade', 'Yes: free slot available']],
    [{ arch: 'arm64', vendor: 'Apple' }, 'cpu', ['Architecture', 'ARM64 (Apple Silicon)']],
    [{ vendor: 'Apple', board_version: 'v1' }, 'system', ['Motherboard', 'LENOVO · v1']],
    [{ max_mhz: 4800, e_max_mhz: 3600 }, 'cpu', ['Max clock', '4.8 GHz (efficiency cores 3.6 GHz)']],
    [{ l1d_kb: 48 }, 'cpu', ['L1 cache', '48 KB data + 0 KB instruction (per core)']],
  ] as const)('%j adds a %s row', (change, section, row) => {
    expect(cpuBoardRows({ ...cpuz, ...change })[section]).toContainEqual(row);
  });

  it('offers no upgrade row for soldered memory', () => {
    expect(cpuBoardRows({ ...cpuz, ram_soldered: true }).memory.map(([l]) => l)).not.toContain('RAM upgrade');
  });
});

describe('phoneSpecRows', () => {
  it('lists only the rows a phone gives, in section order', () => {
    const phone: DeviceInfo = {
      platform: 'android', model: 'Pixel 8', serial_masked: null, os_name: 'Android', os_version: '15', cpu: 'qcom sm8650',
      cores: 0, ram_gb: 8, battery: null, disks: [{ name: 'internal', mount: '/data', total_gb: 128, avail_gb: 40.26, kind: 'ssd' }],
      android: { security_patch: '2025-11-05', screen_lock: true, design_mah: 4575, full_mah_est: null, battery_voltage_v: 4.31 },
    };
    const sections = phoneSpecRows(phone).filter((s) => s.id !== 'display');
    expect(sections).toEqual([
      { id: 'system', rows: [{ key: 'd.model', value: 'Pixel 8' }, { key: 'd.securityPatch', value: '2025-11-05' }] },
      { id: 'cpu', rows: [{ key: 'd.chip', value: 'Snapdragon 8 Gen 3 (SM8650)' }] },
      { id: 'memory', rows: [{ key: 'd.ram', value: '8 GB' }] },
      { id: 'internal', rows: [{ key: 'd.diskSize', value: '128 GB' }, { key: 'd.freeSpace', value: '40.3 GB' }] },
      { id: 'battery', rows: [{ key: 'd.batDesign', value: '4,575 mAh' }, { key: 'd.batVoltage', value: '4.3 V' }] },
    ]);
  });
});
