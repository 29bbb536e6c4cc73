import { currentLocale } from './lang';

const numberFormats = new Map<string, Intl.NumberFormat>();
const dateFormats = new Map<string, Intl.DateTimeFormat>();

function numberFormat(locale: string, digits: number): Intl.NumberFormat {
  const id = `${locale}/${digits}`;
  let format = numberFormats.get(id);
  if (!format) {
    format = new Intl.NumberFormat(locale, {
      minimumFractionDigits: 0,
      maximumFractionDigits: digits,
    });
    numberFormats.set(id, format);
  }
  return format;
}

function dateFormat(locale: string): Intl.DateTimeFormat {
  let format = dateFormats.get(locale);
  if (!format) {
    format = new Intl.DateTimeFormat(locale, {
      day: '2-digit',
      month: '2-digit',
      year: 'numeric',
      hour: '2-digit',
      minute: '2-digit',
    });
    dateFormats.set(locale, format);
  }
  return format;
}

/** A value that rounds to zero shows no minus sign. */
export function formatNumber(value: number, fractionDigits = 0): string {
  const digits = Math.min(20, Math.max(0, Math.trunc(fractionDigits) || 0));
  const text = numberFormat(currentLocale(), digits).format(value);
  return text === '-0' ? '0' : text;
}

/** An unreadable date gives an empty text rather than throwing inside a render. */
export function formatDate(value: string | number | Date): string {
  const date = value instanceof Date ? value : new Date(value);
  if (Number.isNaN(date.getTime())) return '';
  return dateFormat(currentLocale()).format(date);
}
