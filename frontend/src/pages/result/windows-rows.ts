import type { RamStick, WinExtra } from '../../bridge/records';
import { formatDate, translate } from '../../i18n/translate';
import { freshInstall, mixedRam } from '../../score/windows-facts';

export interface WinRow {
  label: string;
  value: string;
  warn: boolean;
}

const DEDICATED = /nvidia|radeon rx|arc a/i;

function gpuText(win: WinExtra): string {
  const gpu = win.gpus.find((g) => DEDICATED.test(g.name));
  if (!gpu) return translate('gfx.noDgpu');
  return gpu.vram_mb != null ? `${gpu.name} · ${Math.round(gpu.vram_mb / 1024)} GB` : gpu.name;
}

function refreshText(win: WinExtra): string {
  const gpu = win.gpus.find((g) => g.refresh_hz != null);
  if (!gpu) return '–';
  return gpu.resolution ? `${gpu.refresh_hz} Hz · ${gpu.resolution}` : `${gpu.refresh_hz} Hz`;
}

function ramRow(sticks: RamStick[]): WinRow {
  const text = sticks.map((s) => `${s.capacity_gb} GB ${s.maker ?? ''} ${s.speed ?? ''}`.trim()).join(' + ');
  const mixed = mixedRam(sticks);
  return { label: 'RAM', value: mixed ? `${text} · ${translate('up.mixed')}` : text, warn: mixed };
}

function win11Text(win: WinExtra): string {
  const w = win.win11;
  if (w.is_win11) return translate('up.isWin11');
  return translate(w.tpm2 && w.uefi && w.cpu_ok !== false ? 'up.canWin11' : 'up.noWin11');
}

/** The Windows block's rows; a missing value reads "–". */
export function windowsRows(win: WinExtra, now: number = Date.now()): WinRow[] {
  const fresh = freshInstall(win.install_date, now);
  const bios = [win.bios_version, win.bios_date].filter((p) => p).join(' · ');
  return [
    { label: translate('gfx.dgpu'), value: gpuText(win), warn: false },
    { label: translate('gfx.refresh'), value: refreshText(win), warn: false },
    ramRow(win.ram ?? []),
    { label: translate('up.installDate'), value: (win.install_date && formatDate(win.install_date)) || '–', warn: fresh },
    { label: 'BIOS', value: bios || '–', warn: false },
    { label: 'Windows 11', value: win11Text(win), warn: false },
  ];
}
