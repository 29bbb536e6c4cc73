import type { CpuzInfo } from '../bridge/records';
import { formatNumber, translate } from '../i18n/translate';
import { cacheText, clockText } from './spec-numbers';

export type SpecRow = [label: string, value: string];

export interface CpuBoardRows {
  cpu: SpecRow[];
  memory: SpecRow[];
  system: SpecRow[];
}

const known = (v: number | null | undefined): v is number => v !== null && v !== undefined && v !== 0;
const text = (v: string | null | undefined): v is string => v !== null && v !== undefined && v !== '';

function archText(c: CpuzInfo): string {
  if (c.arch === 'arm64') return c.vendor === 'Apple' ? 'ARM64 (Apple Silicon)' : 'ARM64';
  return c.arch === 'x86_64' ? 'x86-64' : c.arch;
}

function cpuRows(c: CpuzInfo): SpecRow[] {
  const rows: SpecRow[] = [[translate('cz.arch'), archText(c)]];
  if (known(c.threads) && known(c.cores) && c.threads !== c.cores) {
    rows.push([translate('cz.threads'), translate('cz.threadsVal', { c: c.cores, n: c.threads })]);
  }
  if (known(c.base_mhz)) rows.push([translate('cz.base'), clockText(c.base_mhz)]);
  if (known(c.max_mhz)) {
    rows.push([translate('cz.max'), known(c.e_max_mhz)
      ? translate('cz.maxPE', { p: clockText(c.max_mhz), e: clockText(c.e_max_mhz) })
      : clockText(c.max_mhz)]);
  }
  if (known(c.l1d_kb) || known(c.l1i_kb)) {
    rows.push([translate('cz.l1'), translate('cz.l1Val', { d: cacheText(c.l1d_kb ?? 0), i: cacheText(c.l1i_kb ?? 0) })]);
  }
  if (known(c.l2_kb)) {
    rows.push([translate('cz.l2'), known(c.e_l2_kb)
      ? translate('cz.l2PE', { p: cacheText(c.l2_kb), e: cacheText(c.e_l2_kb) })
      : cacheText(c.l2_kb)]);
  }
  if (known(c.l3_kb)) rows.push([translate('cz.l3'), cacheText(c.l3_kb)]);
  return rows;
}

function memoryRows(c: CpuzInfo): SpecRow[] {
  const rows: SpecRow[] = [];
  if (text(c.ram_type)) rows.push([translate('cz.ramType'), c.ram_type]);
  if (text(c.ram_maker)) rows.push([translate('cz.ramMaker'), c.ram_maker]);
  if (known(c.ram_speed)) rows.push([translate('cz.ramSpeed'), `${formatNumber(c.ram_speed)} MT/s`]);
  if (known(c.ram_slots)) rows.push([translate('cz.slots'), translate('cz.slotsVal', { n: c.ram_slots, u: c.ram_slots_used ?? 0 })]);
  if (known(c.ram_max_gb)) rows.push([translate('cz.ramMax'), `${formatNumber(c.ram_max_gb)} GB`]);
  if (c.ram_soldered === false && known(c.ram_slots)) {
    const free = c.ram_slots_used !== null && c.ram_slots_used < c.ram_slots;
    rows.push([translate('cz.upgradable'), translate(free ? 'cz.freeSlot' : 'cz.swapOnly')]);
  }
  return rows;
}

function systemRows(c: CpuzInfo): SpecRow[] {
  const model = c.vendor === 'Apple' ? null : c.board_model;
  const board = [c.board_maker, model, c.board_version].filter(text);
  return board.length > 0 ? [[translate('cz.board'), board.join(' · ')]] : [];
}

/** Processor, memory and board rows added to the inventory sections of the same ids. */
export function cpuBoardRows(c: CpuzInfo): CpuBoardRows {
  return { cpu: cpuRows(c), memory: memoryRows(c), system: systemRows(c) };
}
