import type { WinExtra } from '../../bridge/records';
import { formatDate, formatNumber, translate } from '../../i18n/translate';

export interface SignalRow {
  key: string;
  label: string;
  value: string;
  warns: boolean;
  caption?: string;
}

const FRESH_INSTALL_MS = 259_200_000;
const WORN_CAPACITY = 0.8;

function batteryRow(battery: NonNullable<WinExtra['battery']>): SignalRow {
  const { full_mwh: full, design_mwh: design, cycles } = battery;
  const share = design > 0 ? full / design : null;
  const pct = share === null ? '' : ` (${formatNumber(share * 100)}%)`;
  return {
    key: 'battery',
    label: translate('pw.capacity'),
    value: `${formatNumber(full)} / ${formatNumber(design)} mWh${pct}`,
    warns: share !== null && share < WORN_CAPACITY,
    caption: cycles ? `${cycles} ${translate('bat.cycles')}` : translate('lw.usedNoCycles'),
  };
}

function ramRow(win: WinExtra): SignalRow {
  const sticks = win.ram ?? [];
  const makers = new Set(sticks.map((s) => (s.maker ?? '').trim().toLowerCase()));
  const value = sticks.map((s) => `${s.capacity_gb} GB ${(s.maker ?? '').trim()}`.trim()).join(' + ');
  return { key: 'ram', label: 'RAM', value: value || '–', warns: makers.size > 1, caption: translate('lw.usedRam') };
}

/** The lock page's signs of previous use, in the order shown. */
export function usedSigns(win: WinExtra, now: number = Date.now()): SignalRow[] {
  const rows: SignalRow[] = [];
  if (win.install_date) {
    const at = Date.parse(win.install_date);
    rows.push({
      key: 'install',
      label: translate('up.installDate'),
      value: formatDate(win.install_date) || win.install_date,
      warns: !Number.isNaN(at) && now - at < FRESH_INSTALL_MS,
      caption: translate('lw.usedInstall'),
    });
  }
  if (win.bios_date) {
    const value = win.bios_version ? `${win.bios_date} · ${win.bios_version}` : win.bios_date;
    rows.push({ key: 'bios', label: translate('up.biosDate'), value, warns: false, caption: translate('lw.usedBios') });
  }
  if (win.battery) rows.push(batteryRow(win.battery));
  rows.push(ramRow(win));
  rows.push({ key: 'poh', label: translate('lw.poh'), value: translate('lw.pohAdmin'), warns: false });
  return rows;
}
