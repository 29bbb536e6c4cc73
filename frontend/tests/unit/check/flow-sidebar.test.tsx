import { describe, expect, it } from 'vitest';
import type { CrashSummary, DeepInfo, DeviceInfo, HardwareDetails, SecurityCheck } from '../../../src/bridge/records';
import { FlowSidebar } from '../../../src/pages/check/flow-sidebar';
import { EMPTY_BENCH, FALLBACK_DETAILS, type FlowReadings } from '../../../src/pages/check/flow-readings';
import deepInfo from '../../fixtures/windows/deep_info.json';
import deviceInfo from '../../fixtures/windows/device_info.json';
import hardwareDetails from '../../fixtures/windows/hardware_details.json';
import securityChecks from '../../fixtures/windows/security_checks.json';
import systemCrashes from '../../fixtures/windows/system_crashes.json';
import { englishRootPerTest } from '../support/english-root';

const root = englishRootPerTest();
const device = deviceInfo as DeviceInfo;
const unknown = (id: string): SecurityCheck => ({ id, status: 'unknown', detail: '', source: 'auto' });

const answered: FlowReadings = {
  details: hardwareDetails as HardwareDetails, checks: securityChecks as SecurityCheck[], deep: null, win: null,
  crashes: systemCrashes as CrashSummary, bench: { ...EMPTY_BENCH, cpu_multi: 14350, threads: 16 }, net: { down_mbps: 90, ping_ms: 12 }, manual: {},
};
// Every source answered with nothing, as where the system programs are missing.
const nothingRead: FlowReadings = {
  details: FALLBACK_DETAILS, checks: ['entra_ad', 'mdm', 'defender', 'firewall'].map(unknown), deep: null, win: null,
  crashes: null, bench: EMPTY_BENCH, net: null, manual: {},
};

function marks(readings: FlowReadings, on: DeviceInfo) {
  root.render(<FlowSidebar readings={readings} device={on} tests={[]} step={-1} />);
  return Object.fromEntries(
    [...root.host().querySelectorAll<HTMLElement>('[data-auto]')].map((row) => [
      row.dataset.auto,
      row.dataset.done !== 'true' ? 'pending' : row.hasAttribute('data-unread') ? row.textContent!.replace(/^.*?(Couldn't check)$/, '$1') : 'tick',
    ]),
  );
}

describe('the automatic steps of the guided check', () => {
  it('tick what was read, and leave what is still running pending', () => {
    expect(marks(answered, device)).toEqual({
      config: 'tick', battery: 'tick', disk: 'tick', lock: 'tick', driver: 'tick', crash: 'tick', conn: 'pending', perf: 'tick', net: 'tick',
    });
  });

  it('mark each step that answered without reading its source "Couldn\'t check", with no tick', () => {
    const noDeep = { ...nothingRead, deep: { ...(deepInfo as DeepInfo), wifi: null, bluetooth: null, ports: [] } };
    // The summary was read, so the specs and the (absent) battery were too.
    expect(marks(noDeep, { ...device, battery: null })).toEqual({
      config: 'tick', battery: 'tick', disk: "Couldn't check", lock: "Couldn't check", driver: "Couldn't check",
      crash: "Couldn't check", conn: "Couldn't check", perf: "Couldn't check", net: "Couldn't check",
    });
    const unread = [...root.host().querySelectorAll('[data-unread] .ic')];
    expect(unread.every((icon) => icon.classList.contains('muted'))).toBe(true);
  });

  it('reads the specs from the summary and the connections from the deep information', () => {
    const failedSummary = { ...device, platform: '' as never, os_name: '', battery: null };
    expect(marks(nothingRead, failedSummary)).toMatchObject({ config: "Couldn't check", battery: "Couldn't check" });
    expect(marks({ ...answered, deep: deepInfo as DeepInfo }, device)).toMatchObject({ config: 'tick', conn: 'tick' });
  });
});
