import type { Report } from '../../src/report/report';
import deepInfo from '../fixtures/windows/deep_info.json';
import deviceInfo from '../fixtures/windows/device_info.json';
import fullSerial from '../fixtures/windows/full_serial.json';
import hardwareDetails from '../fixtures/windows/hardware_details.json';
import runBenchmarks from '../fixtures/windows/run_benchmarks.json';
import securityChecks from '../fixtures/windows/security_checks.json';
import systemCrashes from '../fixtures/windows/system_crashes.json';
import thisIds from '../fixtures/windows/this_ids.json';
import winExtra from '../fixtures/windows/win_extra.json';

const FIXTURES: Record<string, unknown> = {
  deep_info: deepInfo, device_info: deviceInfo, full_serial: fullSerial, hardware_details: hardwareDetails,
  run_benchmarks: runBenchmarks, security_checks: securityChecks, system_crashes: systemCrashes, this_ids: thisIds, win_extra: winExtra,
};
// A fresh copy each time, so no test changes another's fixture.
// eslint-disable-next-line @typescript-eslint/no-explicit-any
const fixture = (name: string): any => structuredClone(FIXTURES[name]);

/** A guided-check report of the Windows fixture machine, scored by hand: a worn battery. */
export function fixtureReport(over: Partial<Report> = {}): Report {
  return {
    id: 'r-fixture',
    createdAt: '2026-12-01T09:30:00.000Z',
    purpose: 'buy',
    device: fixture('device_info'),
    details: fixture('hardware_details'),
    checks: fixture('security_checks'),
    manual: { display: 'pass', keyboard: 'pass', pointer: 'fail' },
    win: fixture('win_extra'),
    crashes: fixture('system_crashes'),
    score: 81,
    grade: 'B',
    deductions: [
      { key: 'iss.fail', points: 7 },
      { key: 'iss.batWorn', points: 12 },
    ],
    alerts: ['res.ramMixed'],
    deep: fixture('deep_info'),
    bench: fixture('run_benchmarks'),
    net: { down_mbps: 94.2, ping_ms: 18 },
    ...over,
  };
}

/** Every identifier of the fixture machine, none of which may leave it through the assistant. */
export function fixtureIdentifiers(): string[] {
  const ids = fixture('this_ids');
  return [ids.serial, ids.wifi_mac, ids.bt_mac, ids.model_number, ...ids.imei, fixture('device_info').serial_masked, fixture('full_serial')]
    .filter((v): v is string => typeof v === 'string' && v !== '');
}
