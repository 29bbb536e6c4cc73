import { afterEach, describe, expect, it } from 'vitest';
import type { DeviceBattery, DeviceInfo, HardwareDetails } from '../../../src/bridge/records';
import { setLang, type Lang } from '../../../src/i18n/translate';
import type { Report } from '../../../src/report/report';
import { batterySection } from '../../../src/share/battery-section';
import { deductionLine } from '../../../src/share/deduction-line';
import { renderReport } from '../../../src/share/render-report';
import full from './fixtures/full-report.json';
import renderedEn from './fixtures/rendered-full.en.json';
import renderedVi from './fixtures/rendered-full.vi.json';

// Dates in the rendered texts are local times.
process.env.TZ = 'UTC';

const rendered: Record<Lang, unknown> = { en: renderedEn, vi: renderedVi };
const fullReport = full as unknown as Report;

const device: DeviceInfo = {
  platform: 'windows',
  model: 'Desktop PC',
  serial_masked: null,
  os_name: 'Windows',
  os_version: 'Windows 10 Pro',
  cpu: 'AMD Ryzen 5 5600',
  cores: 12,
  ram_gb: 16,
  disks: [],
  battery: null,
};
const noDetails: HardwareDetails = {
  sections: [],
  disk_health: 'unknown',
  disk_health_detail: '',
  driver_issues: [],
  has_camera: false,
  has_mic: false,
  has_speaker: false,
};
// Every optional part missing: no battery, serial, inventory, deep information, measurements, software or link.
const bare: Report = {
  id: 'TN-BARE',
  createdAt: '2026-12-01T18:05:00.000Z',
  purpose: 'quick',
  device,
  details: noDetails,
  checks: [],
  manual: {},
  win: null,
  score: 100,
  grade: 'A',
  deductions: [],
  alerts: [],
};

afterEach(() => setLang('vi'));

describe('renderReport', () => {
  it.each<Lang>(['en', 'vi'])('renders a full report in %s exactly', (lang) => {
    setLang(lang);
    expect(JSON.stringify(renderReport(fullReport))).toBe(JSON.stringify(rendered[lang]));
  });

  it.each<[Lang, unknown]>([
    [
      'en',
      {
        v: 1,
        lang: 'en',
        reportId: 'TN-BARE',
        title: "Check incomplete, couldn't check: disk health, locks and management, crash log, drivers, security checks, Windows extras",
        grade: 'A',
        score: 100,
        subtitle: 'Desktop PC · Quick check · 12/01/2026, 06:05 PM',
        scoreNote: 'Grade A covers only what could be checked · No points deducted · Scale: A from 90, B from 75, C from 60, below 60 is D.',
        alerts: [],
        groups: [
          // A desktop without battery had its battery checked: it has none.
          { title: 'Hardware', items: [{ name: 'Battery', text: 'No battery', tone: 'na', src: 'Automatic' }] },
          {
            title: 'Not checked (no points deducted)',
            items: [
              { name: 'Storage', text: "Couldn't read", tone: 'na', src: 'Automatic' },
              { name: 'Drivers', text: "Couldn't check", tone: 'na' },
              { name: 'System errors', text: "Couldn't check", tone: 'na' },
              { name: 'Locks, company management', text: "Couldn't check", tone: 'na' },
              { name: 'Security checks', text: "Couldn't check", tone: 'na' },
              { name: 'Windows extras (RAM, install date)', text: "Couldn't check", tone: 'na' },
            ],
          },
        ],
        specs: [{ title: 'Battery', rows: [['Battery', 'No battery']] }],
        footer: 'TN-BARE',
      },
    ],
    [
      'vi',
      {
        v: 1,
        lang: 'vi',
        reportId: 'TN-BARE',
        title: 'Kiểm tra chưa đủ, không đọc được: sức khoẻ ổ cứng, khoá máy và quản lý doanh nghiệp, nhật ký lỗi hệ thống, driver, kiểm tra bảo mật, thông tin Windows bổ sung',
        grade: 'A',
        score: 100,
        subtitle: 'Desktop PC · Kiểm tra nhanh · 18:05 01/12/2026',
        scoreNote: 'Hạng A chỉ tính những gì kiểm tra được · Không bị trừ điểm · Thang: A từ 90, B từ 75, C từ 60, dưới 60 là D.',
        alerts: [],
        groups: [
          { title: 'Phần cứng', items: [{ name: 'Pin', text: 'Máy không có pin', tone: 'na', src: 'Tự động' }] },
          {
            title: 'Không kiểm tra được (không trừ điểm)',
            items: [
              { name: 'Ổ cứng', text: 'Chưa đọc được', tone: 'na', src: 'Tự động' },
              { name: 'Driver', text: 'Chưa kiểm tra được', tone: 'na' },
              { name: 'Lỗi hệ thống', text: 'Chưa kiểm tra được', tone: 'na' },
              { name: 'Khoá, quản lý doanh nghiệp', text: 'Chưa kiểm tra được', tone: 'na' },
              { name: 'Kiểm tra bảo mật', text: 'Chưa kiểm tra được', tone: 'na' },
              { name: 'Thông tin Windows bổ sung (RAM, ngày cài)', text: 'Chưa kiểm tra được', tone: 'na' },
            ],
          },
        ],
        specs: [{ title: 'Pin', rows: [['Pin', 'Máy không có pin']] }],
        footer: 'TN-BARE',
      },
    ],
  ])('renders a report with every optional part missing in %s', (lang, expected) => {
    setLang(lang);
    expect(JSON.stringify(renderReport(bare))).toBe(JSON.stringify(expected));
  });

  it('sends the selling checklist of a fresh "ready to sell" report after the other groups', () => {
    setLang('en');
    const checks = [{ id: 'entra_ad', status: 'detected', detail: '', source: 'auto' }, { id: 'mdm', status: 'not_detected', detail: '', source: 'auto' }];
    const groups = renderReport({ ...bare, purpose: 'sell', checks }).groups;
    expect(groups.at(-1)).toEqual({ title: 'Selling checklist', items: [{ name: '1/2 steps done', sub: 'Entra ID / domain', text: '', tone: 'na' }] });
  });

  it('sends no network row for a failed speed test', () => {
    setLang('en');
    const rows = renderReport({ ...fullReport, net: null }).specs[0].rows.map(([label]) => label);
    expect(rows).toEqual(['Storage', 'CPU', '']);
  });
});

describe('deductionLine', () => {
  it('lists the deductions in stored order with true minus signs', () => {
    setLang('en');
    const line = deductionLine({ deductions: [{ key: 'iss.batReplace', points: 25 }, { key: 'iss.driver', points: 7 }] });
    expect(line).toBe('Points deducted: battery should be replaced (\u221225), driver errors (\u22127)');
    expect(line).not.toContain('-');
  });

  it('says so when nothing was deducted', () => {
    setLang('en');
    expect(deductionLine({ deductions: [] })).toBe('No points deducted');
  });
});

describe('batterySection', () => {
  const section = (id: string) => ({ id, rows: [] });
  it.each([
    { ids: ['system', 'storage', 'gpu'], expected: ['system', 'storage', 'battery', 'gpu'] },
    { ids: ['system', 'gpu'], expected: ['system', 'gpu', 'battery'] },
    { ids: [], expected: ['battery'] },
  ])('puts the battery after storage, else last: $ids', ({ ids, expected }) => {
    const details = { ...noDetails, sections: ids.map(section) };
    expect(batterySection(device, details).map((s) => s.id)).toEqual(expected);
    expect(details.sections.map((s) => s.id)).toEqual(ids);
  });

  it('gives the no-battery row when the device is missing', () => {
    setLang('en');
    expect(batterySection(null, null)).toEqual([{ id: 'battery', rows: [{ key: 'item.battery', value: 'No battery' }] }]);
  });

  it('names macOS for a Mac and leaves out unknown figures', () => {
    setLang('en');
    const battery: DeviceBattery = { health_pct: 91, cycles: null, design_wh: 50, full_wh: 45, charge_pct: 80, os_reported_pct: 92.4, grade: 'good' };
    const rows = batterySection({ ...device, platform: 'macos', battery }, null)[0].rows;
    expect(rows).toEqual([
      { key: 'd.batHealth', value: '91% · Good' },
      { key: 'd.batOs', value: 'macOS 92%' },
    ]);
  });
});
