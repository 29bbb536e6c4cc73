import { formatNumber, translate } from '../../i18n/translate';

export function storageText(total: number | null, free: number | null): string | null {
  if (total === null) return null;
  return translate('m.storageSub', { free: formatNumber(free ?? 0, 1), total: formatNumber(total) });
}
