import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { aiSummary } from '../../../src/assistant/ai-summary';
import { aiErrorText, AssistantError } from '../../../src/assistant/ai-client';
import { getInstallId, INSTALL_KEY } from '../../../src/assistant/install-id';
import { BATTERY_TESTS_KEY } from '../../../src/report/battery-tests';
import { setLang } from '../../../src/i18n/translate';
import { fixtureIdentifiers, fixtureReport } from '../../support/fixture-report';

beforeEach(() => localStorage.clear());
afterEach(() => setLang('vi'));

describe('aiSummary', () => {
  it('summarises the fixture report in keys, raw values and counts', () => {
    localStorage.setItem(BATTERY_TESTS_KEY, JSON.stringify([
      { at: '2026-11-20T08:00:00.000Z', mode: 'light', hours: 6.345, watts: null, mins: 95 },
      { at: '2026-10-01T08:00:00.000Z', mode: 'heavy', hours: 2.1, watts: 21.5, mins: 30 },
    ]));
    const s = aiSummary(fixtureReport());
    expect(Object.keys(s)).toEqual([
      'checkedAt', 'purpose', 'score', 'grade', 'deductions', 'alerts', 'device', 'details', 'storage_smart', 'driver_issues',
      'locks', 'manual_tests', 'connectivity', 'performance', 'network', 'battery_runtime_test', 'system_crashes_90d', 'windows',
    ]);
    expect(s.deductions).toEqual(['iss.batWorn', 'iss.fail']);
    expect(s.device.model).toBe('ThinkPad T14 Gen 3');
    expect(s.details).not.toHaveProperty('system');
    expect(s.details.cpu).toContain('d.cores: 12 / 16');
    expect(s.details.memory).toContain('d.ram: 16 GB');
    expect(s.battery_runtime_test).toEqual({ full_charge_hours: 6.3, mode: 'light', avg_watts: null, tested_at: '2026-11-20' });
    expect(s.system_crashes_90d).toEqual({
      bsod_or_kernel_panic: 2, sudden_power_off: 1, hardware_errors_whea: 0, app_crashes: 5,
      bugcheck_codes: ['0x0000009f'], log_since: '2025-09-18',
    });
    expect(s.connectivity).toMatchObject({ wifi: { standard: '802.11ax', generation: 6, signal_dbm: -58 }, battery_mah: null, ram_soldered: false });
    expect(s.windows).toMatchObject({ nvidia_temp_c: 45, battery_report_mwh: '45360/52500', ram_slots: 2 });
    expect(s.network).toEqual({ down_mbps: 94.2, ping_ms: 18 });
  });

  it.each([
    ['no deep information', { deep: undefined }, 'connectivity'],
    ['an unreadable crash log', { crashes: { ...fixtureReport().crashes!, ok: false } }, 'system_crashes_90d'],
    ['a phone report', { win: null, device: { ...fixtureReport().device, platform: 'android' } }, 'windows'],
    ['no benchmark', { bench: undefined }, 'performance'],
    ['no battery runtime test stored', {}, 'battery_runtime_test'],
  ] as const)('%s gives %s null', (_name, over, field) => {
    expect(aiSummary(fixtureReport(over))[field]).toBeNull();
  });

  it.each([
    ['a model name', 'ThinkPad T14 Gen 3', 'ThinkPad T14 Gen 3'],
    ['an empty model name', '', 'LENOVO 21AH'],
    ['no model name', null, 'LENOVO 21AH'],
  ])('with %s names the model as the rendered report does', (_name, model_name, expected) => {
    const r = fixtureReport();
    const report = fixtureReport({ device: { ...r.device, model: 'LENOVO 21AH' }, deep: { ...r.deep!, model_name } });
    expect(aiSummary(report).device.model).toBe(expected);
  });

  it('summarises a sparse phone report exactly', () => {
    const phone = fixtureReport({
      createdAt: '2026-12-02T08:00:00.000Z', purpose: 'buy', score: 88, grade: 'B', alerts: [],
      deductions: [{ key: 'iss.batWorn', points: 12 }], manual: {}, checks: [], win: null, crashes: null,
      deep: undefined, bench: undefined, net: undefined,
      device: {
        platform: 'ios', model: 'iPhone 14 Pro', serial_masked: 'F2LX••••DEF', os_name: 'iOS', os_version: 'iOS 17.5.1',
        cpu: '', cores: 0, ram_gb: 0, disks: [{ name: 'internal', mount: '/', total_gb: 128, avail_gb: 41.26, kind: 'ssd' }],
        battery: { health_pct: 79.9, cycles: 412, design_wh: 0, full_wh: 0, charge_pct: 64, os_reported_pct: null, grade: 'worn' },
      },
      details: { sections: [], disk_health: 'unknown', disk_health_detail: '', driver_issues: [], has_camera: true, has_mic: true, has_speaker: true },
    });
    expect(JSON.stringify(aiSummary(phone))).toBe(JSON.stringify({
      checkedAt: '2026-12-02T08:00:00.000Z', purpose: 'buy', score: 88, grade: 'B', deductions: ['iss.batWorn'], alerts: [],
      device: {
        platform: 'ios', model: 'iPhone 14 Pro', os: 'iOS 17.5.1', cpu: '', cores: 0, ram_gb: 0,
        disks: [{ kind: 'ssd', total_gb: 128, free_gb: 41.26 }],
        battery: { real_health_pct: 79.9, os_reported_pct: null, cycles: 412, grade: 'worn' },
      },
      details: {}, storage_smart: 'unknown', driver_issues: 0, locks: [], manual_tests: {}, connectivity: null, performance: null,
      network: null, battery_runtime_test: null, system_crashes_90d: null, windows: null,
    }));
  });

  it('holds no identifier of the machine', () => {
    const text = JSON.stringify(aiSummary(fixtureReport()));
    for (const id of fixtureIdentifiers()) expect(text).not.toContain(id);
  });
});

describe('aiErrorText', () => {
  it.each([
    [new AssistantError('quota', 5), 'Your 5 free uses this month are gone.'],
    [new AssistantError('quota'), 'Your 3 free uses this month are gone.'],
    [new AssistantError('net'), "Couldn't connect. Check your internet and try again."],
    [new AssistantError('not_ready'), "The AI assistant isn't ready yet, try later."],
    [new AssistantError('image_too_large'), 'Image too large, pick a smaller one.'],
    [new AssistantError('teapot'), "The AI couldn't answer, try again later."],
    [new TypeError('boom'), "The AI couldn't answer, try again later."],
  ])('%s', (error, text) => {
    setLang('en');
    expect(aiErrorText(error)).toBe(text);
  });
});

describe('getInstallId', () => {
  it('makes one id and keeps it', () => {
    const id = getInstallId();
    expect(id).toMatch(/^[0-9a-f-]{36}$/);
    expect(getInstallId()).toBe(id);
    expect(localStorage.getItem(INSTALL_KEY)).toBe(id);
  });
});
