import type { DeepInfo, WifiInfo } from '../../bridge/records';
import { formatNumber, translate } from '../../i18n/translate';
import { signalGrade } from '../../ui/display/signal-grade';

export type ConnLine = [label: string, text: string];

function wifiLine(wifi: WifiInfo): string {
  if (!wifi.connected) return translate('conn.off');
  const version = wifi.generation ?? wifi.standard;
  const grade = signalGrade(wifi.signal_dbm, wifi.signal_pct);
  const signal = wifi.signal_dbm != null ? `${wifi.signal_dbm} dBm` : wifi.signal_pct != null ? `${wifi.signal_pct}%` : null;
  return [
    version != null ? `Wi-Fi ${version}` : null,
    grade && translate(`sig.${grade}`),
    signal,
    wifi.rate_mbps != null ? translate('conn.link', { r: String(wifi.rate_mbps) }) : null,
    wifi.band,
  ]
    .filter(Boolean)
    .join(' · ');
}

function portsLine(deep: DeepInfo): string | null {
  const ports = deep.ports ?? [];
  const fast = ports.filter((p) => p.speed);
  if (fast.length === 0) return ports.length > 0 ? ports.map((p) => p.name).join(', ') : null;
  const plugged = fast.flatMap((p) => p.devices ?? []);
  const text = `${fast.length} × ${fast[0].speed}`;
  return plugged.length > 0 ? `${text} · ${translate('conn.plugged', { list: plugged.join(', ') })}` : text;
}

/** The connectivity panel's lines, from the deep information. */
export function connectivityLines(deep: DeepInfo): ConnLine[] {
  const lines: ConnLine[] = [];
  if (deep.wifi) lines.push(['Wi-Fi', wifiLine(deep.wifi)]);
  const bt = deep.bluetooth;
  if (bt) {
    const names = bt.connected ?? [];
    const on = translate('conn.btDevices', { n: String(names.length) }) + (names.length > 0 ? `: ${names.join(', ')}` : '');
    lines.push(['Bluetooth', bt.on ? on : translate('conn.off')]);
  }
  const ports = portsLine(deep);
  if (ports) lines.push([translate('conn.ports'), ports]);
  const power = deep.power;
  if (power?.charger_connected) {
    const watts = power.charger_watts != null ? `${formatNumber(power.charger_watts)}W` : null;
    lines.push([translate('pw.charger'), [watts, translate(power.charging ? 'pw.charging' : 'pw.plugged')].filter(Boolean).join(' · ')]);
  }
  if (power?.full_mah != null && power.design_mah != null) {
    lines.push([translate('pw.capacity'), `${formatNumber(power.full_mah)} / ${formatNumber(power.design_mah)} mAh`]);
  }
  const used = `${translate('mem.used', { used: formatNumber(deep.mem_used_gb, 1) })} / ${formatNumber(deep.mem_total_gb)} GB`;
  lines.push([translate('mem.title'), deep.swap_used_gb > 0 ? `${used} · swap ${formatNumber(deep.swap_used_gb, 1)} GB` : used]);
  return lines;
}
