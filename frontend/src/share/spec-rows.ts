import type { DeepInfo } from '../bridge/records';
import { formatNumber, translate } from '../i18n/translate';
import type { Report } from '../report/report';
import { signalGrade } from '../ui/display/signal-grade';

export type SpecRow = [label: string, value: string];

/** Benchmark and network rows, in the order the shared page lists them. */
export function performanceRows(report: Pick<Report, 'bench' | 'net'>): SpecRow[] {
  const rows: SpecRow[] = [];
  const b = report.bench;
  if (b?.disk_read_mbs != null && b.disk_write_mbs != null) {
    const read = `${translate('perf.diskRead')} ${formatNumber(b.disk_read_mbs)} MB/s`;
    const write = `${translate('perf.diskWrite')} ${formatNumber(b.disk_write_mbs)} MB/s`;
    rows.push([translate('item.disk'), `${read} · ${write}`]);
  }
  if (b?.cpu_multi != null) {
    const vars = { s: formatNumber(b.cpu_single ?? 0), m: formatNumber(b.cpu_multi), n: String(b.threads) };
    rows.push(['CPU', translate('perf.cpuScores', vars)]);
  }
  if (b?.cpu_sustain_pct != null) {
    const p = b.cpu_sustain_pct;
    rows.push(['', translate(p < 85 ? 'perf.throttle' : 'perf.sustain', { p: String(p) })]);
  }
  if (report.net) {
    const vars = { d: formatNumber(report.net.down_mbps), p: formatNumber(report.net.ping_ms) };
    rows.push([translate('perf.net'), translate('perf.netVal', vars)]);
  }
  return rows;
}

/** Wi-Fi, Bluetooth, fast ports and battery capacity from the deep information. */
export function connectivityRows(deep: DeepInfo | null | undefined): SpecRow[] {
  if (!deep) return [];
  const rows: SpecRow[] = [];
  const wifi = deep.wifi;
  if (wifi) {
    const grade = wifi.connected ? signalGrade(wifi.signal_dbm, wifi.signal_pct) : null;
    const kind = `Wi-Fi ${wifi.generation ?? wifi.standard ?? ''}`.trim();
    rows.push(['Wi-Fi', grade ? `${kind} · ${translate(`sig.${grade}`)}` : kind]);
  }
  if (deep.bluetooth) rows.push(['Bluetooth', translate(deep.bluetooth.on ? 'st.on' : 'st.off')]);
  const fast = (deep.ports ?? []).filter((p) => p.speed);
  if (fast.length > 0) rows.push([translate('conn.ports'), `${fast.length} × ${fast[0].speed}`]);
  const power = deep.power;
  if (power?.full_mah != null && power.design_mah != null) {
    rows.push([translate('pw.capacity'), `${formatNumber(power.full_mah)} / ${formatNumber(power.design_mah)} mAh`]);
  }
  return rows;
}
