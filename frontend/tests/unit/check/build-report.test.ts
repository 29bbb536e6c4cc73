import { describe, expect, it } from 'vitest';
import type { DeviceInfo, HardwareDetails, SecurityCheck } from '../../../src/bridge/records';
import { buildReport } from '../../../src/pages/check/build-report';
import { EMPTY_BENCH, FALLBACK_DETAILS, type FlowReadings } from '../../../src/pages/check/flow-readings';
import { scoreReport } from '../../../src/score/score-report';
import deviceInfo from '../../fixtures/windows/device_info.json';
import hardwareDetails from '../../fixtures/windows/hardware_details.json';

const device = deviceInfo as DeviceInfo;
const details = hardwareDetails as HardwareDetails;
const managed: SecurityCheck[] = [{ id: 'mdm', status: 'warn', detail: '', source: 'auto' }];
const NOW = Date.parse('2025-06-10T12:00:00Z');
const readings = (over: Partial<FlowReadings> = {}): FlowReadings => ({
  details, checks: [], deep: null, win: null, crashes: null, bench: EMPTY_BENCH, net: null, manual: { display: 'pass' }, ...over,
});

describe('buildReport', () => {
  it('writes the scored facts first, then what the score does not read', () => {
    const report = buildReport(readings({ software: { os_updates: [], apps: [], cli_packages: 0, sources: [] } }), device, 'deep', 'AB12CD', NOW);
    expect(Object.keys(report)).toEqual([
      'id', 'createdAt', 'purpose', 'device', 'details', 'checks', 'manual', 'win', 'crashes',
      'score', 'grade', 'deductions', 'alerts', 'software', 'bench', 'net', 'reqCode',
    ]);
    expect(report.id).toMatch(/^TN-[0-9A-Z]+$/);
    expect(report.createdAt).toBe('2025-06-10T12:00:00.000Z');
    expect(report.reqCode).toBe('AB12CD');
  });

  it.each([
    { name: 'nothing answered but the fallbacks', over: { details: undefined, checks: undefined, win: undefined, crashes: undefined }, details: FALLBACK_DETAILS },
    { name: 'the fixture details', over: {}, details },
  ])('fills what was not answered: $name', ({ over, details: want }) => {
    const report = buildReport(readings(over), device, 'buy', null, NOW);
    expect(report.details).toEqual(want);
    expect(report.checks).toEqual([]);
    expect(report.win).toBeNull();
    expect(report.crashes).toBeNull();
    expect(report.net).toBeNull();
    expect('software' in report || 'deep' in report || 'reqCode' in report).toBe(false);
  });

  it.each([
    ['deep', 80],
    ['sell', 80],
    ['buy', 65],
  ])('scores a blocked-management computer by the rules of %s', (purpose, score) => {
    const report = buildReport(readings({ checks: managed }), device, purpose, undefined, NOW);
    expect(report.purpose).toBe(purpose);
    expect(report.score).toBe(score);
    expect(report).toMatchObject(scoreReport({ ...report }, NOW));
  });

  it('keeps a failed benchmark as nulls, and the figures change no score', () => {
    const plain = buildReport(readings(), device, 'deep', null, NOW);
    const measured = buildReport(readings({ bench: { ...EMPTY_BENCH, cpu_multi: 14350, threads: 16 }, net: { down_mbps: 90, ping_ms: 12 } }), device, 'deep', null, NOW);
    expect(plain.bench).toEqual(EMPTY_BENCH);
    expect(measured.score).toBe(plain.score);
  });
});
