import type {
  AndroidDevice,
  AndroidSummary,
  DeviceBattery,
  DeviceDisk,
  DeviceInfo,
  HardwareDetails,
  IosDevice,
} from '../../bridge/records';
import { newReportId } from '../../report/report-id';
import type { Report, UnscoredReport } from '../../report/report';
import { phoneBatteryGrade } from '../../score/battery-grade';
import { scoreReport } from '../../score/score-report';

const PHONE_DETAILS: HardwareDetails = {
  sections: [], disk_health: 'unknown', disk_health_detail: '', driver_issues: [],
  has_camera: true, has_mic: true, has_speaker: true,
};

interface PhoneFacts {
  platform: 'ios' | 'android';
  model: string;
  serial_masked: string | null;
  os_name: string;
  os_version: string;
  ram_gb: number;
  storage_gb: number | null;
  storage_free_gb: number | null;
  mount: string;
  battery: { health_pct: number | null; cycles: number | null; level_pct: number | null } | null;
  android?: AndroidSummary;
}

function disks(f: PhoneFacts): DeviceDisk[] {
  if (!f.storage_gb) return [];
  // An unknown free space is left out rather than written as 0.
  const free = f.storage_free_gb === null ? {} : { avail_gb: f.storage_free_gb };
  return [{ name: 'internal', mount: f.mount, total_gb: f.storage_gb, ...free, kind: 'ssd' } as DeviceDisk];
}

function battery(b: PhoneFacts['battery']): DeviceBattery | null {
  if (!b || b.health_pct === null) return null;
  return {
    health_pct: b.health_pct, cycles: b.cycles ?? null, design_wh: 0, full_wh: 0, charge_pct: b.level_pct ?? 0,
    os_reported_pct: null, grade: phoneBatteryGrade(b.health_pct),
  };
}

function phoneReport(f: PhoneFacts, now: number): Report {
  const device: DeviceInfo = {
    platform: f.platform, model: f.model, serial_masked: f.serial_masked, os_name: f.os_name, os_version: f.os_version,
    cpu: '', cores: 0, ram_gb: f.ram_gb, disks: disks(f), battery: battery(f.battery),
    ...(f.android ? { android: f.android } : {}),
  };
  const base: UnscoredReport = {
    id: newReportId(now), createdAt: new Date(now).toISOString(), purpose: 'buy', device, details: PHONE_DETAILS,
    checks: [], manual: {}, win: null, crashes: null,
  };
  return { ...base, ...scoreReport(base, now) };
}

export function iosReport(d: IosDevice, now = Date.now()): Report {
  return phoneReport({
    platform: 'ios', model: d.model_name, serial_masked: d.serial_masked, os_name: d.ios.split(' ')[0], os_version: d.ios,
    ram_gb: 0, storage_gb: d.storage_gb, storage_free_gb: d.storage_free_gb, mount: '/', battery: d.battery,
  }, now);
}

/** What the phone page read that the scoring and the report's lines look at; the screen lock is not read over the cable. */
function androidSummary(d: AndroidDevice): AndroidSummary {
  const b = d.battery;
  return {
    security_patch: d.security_patch, screen_lock: null, battery_level: b?.level_pct ?? null,
    battery_charging: b?.charging ?? null, battery_status: b?.status ?? null, battery_temp_c: b?.temp_c ?? null,
    design_mah: b?.design_mah ?? null, battery_health_est: b?.health_est ?? null,
  };
}

export function androidReport(d: AndroidDevice, now = Date.now()): Report {
  const report = phoneReport({
    platform: 'android', model: d.model_name, serial_masked: d.serial_masked, os_name: d.vr ? 'Horizon OS' : 'Android',
    os_version: d.security_patch ? `${d.android} · ${d.security_patch}` : d.android,
    ram_gb: d.ram_gb ?? 0, storage_gb: d.storage_gb, storage_free_gb: d.storage_free_gb, mount: '/data', battery: d.battery,
    android: androidSummary(d),
  }, now);
  if (d.google_accounts + d.samsung_accounts > 0) report.alerts = [...report.alerts, 'res.frpAccounts'];
  return report;
}
