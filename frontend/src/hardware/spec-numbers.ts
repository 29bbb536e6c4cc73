import { formatNumber } from '../i18n/translate';

export function clockText(mhz: number): string {
  return `${formatNumber(mhz / 1000, 2)} GHz`;
}

export function cacheText(kb: number): string {
  return kb >= 1024 ? `${formatNumber(kb / 1024, kb % 1024 === 0 ? 0 : 1)} MB` : `${formatNumber(kb)} KB`;
}

export function vramText(mb: number): string {
  return mb >= 1024 ? `${formatNumber(mb / 1024, 1)} GB` : `${formatNumber(mb)} MB`;
}
