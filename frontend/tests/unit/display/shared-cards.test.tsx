import { act, type ReactElement } from 'react';
import { describe, expect, it, vi } from 'vitest';
import type { DeepInfo, DeviceInfo, HardwareDetails, WifiInfo } from '../../../src/bridge/records';
import { translate } from '../../../src/i18n/translate';
import { ConfirmButton } from '../../../src/ui/display/confirm-button';
import { ConnectivityCard } from '../../../src/ui/display/connectivity-card';
import { DiskCard } from '../../../src/ui/display/disk-card';
import { englishRootPerTest } from '../support/english-root';

const root = englishRootPerTest();

const render = (element: ReactElement) => root.render(element);
const text = () => root.host().textContent ?? '';
// The share of the track each meter's fill uncovers.
const bars = () =>
  [...root.host().querySelectorAll<HTMLElement>('.bar-meter > div')].map((d) => {
    const hidden = /^inset\(0 ([\d.]+)% /.exec(d.style.clipPath);
    return hidden ? `${100 - Number(hidden[1])}%` : d.style.clipPath;
  });
const frame = () => act(() => new Promise((resolve) => requestAnimationFrame(() => resolve(undefined))));

const wifi: WifiInfo = {
  connected: true, standard: '802.11ax', generation: 6, band: '5 GHz', channel: '44', signal_dbm: -60, signal_pct: 80,
  noise_dbm: null, rate_mbps: 866, supported: 'a/b/g/n/ac/ax',
};
const deep = (over: Partial<DeepInfo>): DeepInfo => ({
  model_name: null, vendor: null, uptime_secs: 0, mem_total_gb: 16, mem_used_gb: 8, swap_used_gb: 0, power: null,
  wifi: null, bluetooth: null, ports: [], soldered: false, apple_silicon: false, ...over,
});

describe('ConnectivityCard', () => {
  it.each([
    { name: 'no deep record', deep: null, has: [], bars: null },
    { name: 'no wifi, bluetooth or ports', deep: deep({}), has: [], bars: null },
    {
      name: 'connected wifi by dBm', deep: deep({ wifi }),
      has: ['Wi-Fi 6 · Good signal', '-60 dBm', '866 Mbps · 5 GHz', '44', 'a/b/g/n/ac/ax'], bars: ['60%'],
    },
    { name: 'very strong signal is capped', deep: deep({ wifi: { ...wifi, signal_dbm: -20 } }), has: ['-20 dBm'], bars: ['100%'] },
    { name: 'percent without dBm', deep: deep({ wifi: { ...wifi, signal_dbm: null, signal_pct: 35, generation: null } }), has: ['Wi-Fi 802.11ax · Weak signal', '35%'], bars: ['35%'] },
    { name: 'wifi off', deep: deep({ wifi: { ...wifi, connected: false } }), has: ['Off'], bars: [] },
    {
      name: 'bluetooth and fast ports',
      deep: deep({
        bluetooth: { on: true, chipset: 'AX211', connected: ['Mouse', 'Buds'], paired: 4 },
        ports: [{ name: 'USB-C 1', speed: '40 Gb/s', devices: ['Dock'] }, { name: 'USB-A', speed: null, devices: ['Key'] }],
      }),
      has: ['2 connected: Mouse, Buds', 'AX211', '1 × 40 Gb/s', 'Dock, Key'], bars: [],
    },
    { name: 'ports without speeds list their names', deep: deep({ ports: [{ name: 'USB 1', speed: null, devices: [] }, { name: 'USB 2', speed: null, devices: [] }] }), has: ['USB 1, USB 2'], bars: [] },
  ])('$name', async ({ deep: d, has, bars: expected }) => {
    render(<ConnectivityCard deep={d} />);
    await frame();
    if (expected === null) {
      expect(root.host().innerHTML).toBe('');
      return;
    }
    for (const part of has) expect(text()).toContain(part);
    expect(bars()).toEqual(expected);
  });
});

describe('DiskCard', () => {
  const device = {
    disks: [{ name: 'NVMe SSD', mount: '/', total_gb: 500, avail_gb: 40, kind: 'ssd' }],
  } as DeviceInfo;
  const details = {
    disk_health: 'warn', sections: [{ id: 'storage', rows: [
      { key: 'd.disk', value: 'Samsung 980' }, { key: 'd.diskSize', value: '500 GB' }, { key: 'd.smart', value: 'Warning' },
    ] }],
  } as HardwareDetails;

  it('shows size, a warning bar above 90 % used and only the rows not shown elsewhere', async () => {
    render(<DiskCard device={device} details={details} />);
    await frame();
    expect(text()).toContain('SMART · Warning');
    expect(text()).toContain('500 GB');
    expect(text()).toContain('SSD');
    expect(text()).toContain('Samsung 980');
    expect([...root.host().querySelectorAll('span.muted')].map((l) => l.textContent)).toEqual([translate('d.disk')]);
    expect(root.host().querySelectorAll('.bar-meter').length).toBe(1);
    expect(bars()).toEqual(['92%']);
    expect((root.host().querySelector('.bar-meter > div') as HTMLElement).style.background).toContain('--warn');
  });

  it('shows nothing without a disk', () => {
    render(<DiskCard device={{ ...device, disks: [] }} details={details} />);
    expect(root.host().innerHTML).toBe('');
  });
});

describe('ConfirmButton', () => {
  it.each([
    { answer: 'cf.yes', runs: 1 },
    { answer: 'cf.no', runs: 0 },
  ])('asks first, then $answer runs the action $runs times and returns', ({ answer, runs }) => {
    const action = vi.fn();
    render(<ConfirmButton label="Delete" confirm="Delete this report?" action={action} icon="trash" />);
    const buttons = () => [...root.host().querySelectorAll('button')];
    act(() => buttons()[0].click());
    expect(action).not.toHaveBeenCalled();
    expect(text()).toContain('Delete this report?');
    act(() => buttons().find((b) => b.textContent === translate(answer))!.click());
    expect(action).toHaveBeenCalledTimes(runs);
    expect(buttons().map((b) => b.getAttribute('aria-label'))).toEqual(['Delete']);
  });
});
