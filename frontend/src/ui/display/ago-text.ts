import { translate, translateCount } from '../../i18n/translate';

const DAY_SECS = 86_400;

/** Unix seconds of an ISO time text; none when it is missing or unreadable. */
export function unixSeconds(iso: string | null | undefined): number | null {
  if (!iso) return null;
  const ms = Date.parse(iso);
  return Number.isNaN(ms) ? null : ms / 1000;
}

export function agoText(time: number | null | undefined, nowMs: number = Date.now()): string {
  if (time == null) return translate('sto.neverOpened');
  const days = Math.floor((nowMs / 1000 - time) / DAY_SECS);
  if (days < 1) return translate('sto.today');
  if (days < 30) return translateCount('sto.daysAgo', days);
  if (days < 365) return translateCount('sto.monthsAgo', Math.floor(days / 30));
  return translateCount('sto.yearsAgo', Math.floor(days / 365));
}
