import { devSample } from '../../src/bridge/sample/dev-sample';
import { sampleCrashes } from '../../src/bridge/sample/sample-fixed';
import type { CrashSummary, DeepInfo, DeviceInfo, HardwareDetails, SecurityCheck, WinExtra } from '../../src/bridge/records';
import type { Report } from '../../src/report/report';
import { windowsAnswers } from './mock-bridge';

/** A finished check's report on the Windows fixture answers, made a minute ago. */
export function windowsReport(over: Partial<Report> = {}): Report {
  const a = windowsAnswers();
  return {
    id: 'TN-WINFIX',
    createdAt: new Date(Date.now() - 60_000).toISOString(),
    purpose: 'buy',
    device: a.device_info as DeviceInfo,
    details: a.hardware_details as HardwareDetails,
    checks: a.security_checks as SecurityCheck[],
    manual: { display: 'pass', keyboard: 'pass', speaker: 'skip' },
    win: a.win_extra as WinExtra,
    crashes: a.system_crashes as CrashSummary,
    score: 93,
    grade: 'A',
    deductions: [{ key: 'iss.driver', points: 7 }],
    alerts: [],
    deep: a.deep_info as DeepInfo,
    bench: a.run_benchmarks as Report['bench'],
    net: { down_mbps: 120, ping_ms: 12 },
    ...over,
  };
}

/** The same kind of report made from the sample Mac that sample mode answers with. */
export function sampleReport(): Report {
  return {
    id: 'TN-SAMPLE',
    createdAt: new Date(Date.now() - 60_000).toISOString(),
    purpose: 'deep',
    device: devSample.device,
    details: devSample.details,
    checks: devSample.security,
    manual: { display: 'pass' },
    win: null,
    crashes: sampleCrashes(Date.now()),
    score: 100,
    grade: 'A',
    deductions: [],
    alerts: [],
    deep: devSample.deep,
    bench: devSample.bench,
    net: null,
  };
}
