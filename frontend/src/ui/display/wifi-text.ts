import type { WifiInfo } from '../../bridge/records';
import { translate } from '../../i18n/translate';
import { signalGrade } from './signal-grade';

/** "Wi-Fi 6 · Good signal", or the off word when not connected. */
export function wifiText(wifi: WifiInfo): string {
  if (!wifi.connected) return translate('conn.off');
  const version = wifi.generation ?? wifi.standard;
  const kind = version != null ? `Wi-Fi ${version}` : null;
  const grade = signalGrade(wifi.signal_dbm, wifi.signal_pct);
  return [kind, grade && translate(`sig.${grade}`)].filter(Boolean).join(' · ');
}
