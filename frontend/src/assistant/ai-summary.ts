import type { CrashSummary, DeepInfo, DeviceInfo, HardwareDetails, InventoryRow, WinExtra } from '../bridge/records';
import { loadBatteryTests, type BatteryTestResult } from '../report/battery-tests';
import type { Report } from '../report/report';
import { reportModel } from '../share/render-report';

/** The report as the assistant sees it: keys, raw values and counts; never an identifier. */
export type AiSummary = ReturnType<typeof aiSummary>;

const rowLine = (r: InventoryRow) => `${r.key}: ${r.args && r.args.length > 0 ? r.args.join(' / ') : r.value}`;

function detailLines(details: HardwareDetails): Record<string, string[]> {
  const out: Record<string, string[]> = {};
  for (const s of details.sections) if (s.id !== 'system') out[s.id] = s.rows.map(rowLine);
  return out;
}

function device(d: DeviceInfo, deep: DeepInfo | undefined) {
  return {
    platform: d.platform,
    model: reportModel({ deep, device: d }),
    os: d.os_version,
    cpu: d.cpu,
    cores: d.cores,
    ram_gb: d.ram_gb,
    disks: d.disks.map((k) => ({ kind: k.kind, total_gb: k.total_gb, free_gb: k.avail_gb })),
    battery: d.battery && {
      real_health_pct: d.battery.health_pct,
      os_reported_pct: d.battery.os_reported_pct,
      cycles: d.battery.cycles,
      grade: d.battery.grade,
    },
  };
}

function connectivity(deep: DeepInfo) {
  const power = deep.power;
  return {
    wifi: deep.wifi && { standard: deep.wifi.standard, generation: deep.wifi.generation, signal_dbm: deep.wifi.signal_dbm },
    bluetooth_on: deep.bluetooth?.on ?? null,
    ports: deep.ports.map((p) => ({ name: p.name, speed: p.speed })),
    charger_watts: power?.charger_watts ?? null,
    battery_mah: power?.full_mah != null ? `${power.full_mah}/${power.design_mah}` : null,
    ram_soldered: deep.soldered,
  };
}

function runtimeTest(t: BatteryTestResult | undefined) {
  if (!t) return null;
  return { full_charge_hours: Math.round(t.hours * 10) / 10, mode: t.mode, avg_watts: t.watts ?? null, tested_at: t.at.slice(0, 10) };
}

function crashes(c: CrashSummary | null | undefined) {
  if (!c?.ok) return null;
  return {
    bsod_or_kernel_panic: c.system,
    sudden_power_off: c.power,
    hardware_errors_whea: c.hw,
    app_crashes: c.app,
    bugcheck_codes: c.recent.filter((e) => e.kind === 'crash' && e.detail).map((e) => e.detail as string),
    log_since: c.since_ms ? new Date(c.since_ms).toISOString().slice(0, 10) : null,
  };
}

function windows(w: WinExtra) {
  return {
    gpus: w.gpus.map((g) => ({ name: g.name, vram_mb: g.vram_mb, refresh_hz: g.refresh_hz, resolution: g.resolution })),
    nvidia_temp_c: w.nvidia?.temp_c ?? null,
    ram_sticks: w.ram.map((s) => ({ gb: s.capacity_gb, maker: s.maker, speed: s.speed, slot: s.slot })),
    ram_slots: w.ram_slots,
    windows_installed: w.install_date,
    bios_date: w.bios_date,
    win11: w.win11,
    battery_report_mwh: w.battery ? `${w.battery.full_mwh}/${w.battery.design_mwh}` : null,
  };
}

/** Built anew for every call, so the newest battery runtime test goes along even with an older report. */
export function aiSummary(r: Report) {
  return {
    checkedAt: r.createdAt,
    purpose: r.purpose,
    score: r.score,
    grade: r.grade,
    deductions: [...r.deductions].sort((a, b) => b.points - a.points).map((d) => d.key),
    alerts: r.alerts,
    device: device(r.device, r.deep),
    details: detailLines(r.details),
    storage_smart: r.details.disk_health,
    driver_issues: r.details.driver_issues?.length ?? null,
    locks: r.checks.map((c) => ({ id: c.id, status: c.status })),
    manual_tests: r.manual,
    connectivity: r.deep ? connectivity(r.deep) : null,
    performance: r.bench ? { ...r.bench } : null,
    network: r.net ? { ...r.net } : null,
    battery_runtime_test: runtimeTest(loadBatteryTests()[0]),
    system_crashes_90d: crashes(r.crashes),
    windows: r.win ? windows(r.win) : null,
  };
}
