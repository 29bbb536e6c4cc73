import { afterEach, describe, expect, it } from 'vitest';
import type { DeviceInfo } from '../../../src/bridge/records';
import { setLang, type Lang } from '../../../src/i18n/lang';
import { computerCaption } from '../../../src/pages/stock/computer-entry';

const device: DeviceInfo = {
  platform: 'windows', model: 'ThinkPad T14', serial_masked: null, os_name: 'Windows', os_version: '11 Pro',
  cpu: 'Core i7', cores: 16, ram_gb: 15.6, battery: { health_pct: 86.4, cycles: 214, design_wh: 52.5, full_wh: 45.4, charge_pct: 78, os_reported_pct: null, grade: 'good' },
  disks: [{ name: 'C', mount: 'C:\\', total_gb: 1270.6, avail_gb: 200, kind: 'ssd' }],
};

describe('the inventory line of this computer', () => {
  afterEach(() => setLang('vi'));

  it.each<[Lang, string]>([
    ['vi', 'Windows 11 Pro · Core i7 · RAM 16 GB · 1.270,6 GB · Pin 86,4%'],
    ['en', 'Windows 11 Pro · Core i7 · RAM 16 GB · 1,270.6 GB · Battery 86.4%'],
  ])('writes its numbers the way %s writes them', (lang, line) => {
    setLang(lang);
    expect(computerCaption(device)).toBe(line);
  });
});
