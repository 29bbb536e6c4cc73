import { translate } from '../i18n/translate';
import type { StockEntry } from './stock-entry';

const BOM = '\uFEFF';
const CRLF = '\r\n';

// A row must stay one line: the stick file and its key match are line-based.
const oneLine = (text: string) => text.replace(/\r\n|[\r\n\u2028\u2029]/g, ' ');

// Text a spreadsheet would run as a formula gets a leading apostrophe, so a planted device name stays text.
const FORMULA_START = /^[=+\-@\t\r]/;

/** A quoted cell; device text that looks like a formula is kept as text. */
export function csvQuote(text: string): string {
  const safe = FORMULA_START.test(text) ? `'${text}` : text;
  return `"${oneLine(safe).replace(/"/g, '""')}"`;
}

/**
 * A cell that a spreadsheet reads as a formula whose value is the text, so long numbers keep every digit.
 * A text holding a comma or a quote is wrapped once more in CSV quotes, so the row keeps its columns.
 */
export function csvFormulaText(text: string): string {
  if (!text) return '';
  const cell = `="${oneLine(text).replace(/"/g, '""')}"`;
  return /[",]/.test(text) ? `"${cell.replace(/"/g, '""')}"` : cell;
}

export function csvModelNumber(text: string): string {
  if (!text) return '';
  return /^\d+$/.test(text) ? csvFormulaText(text) : csvQuote(text);
}

export function stockCsvHeader(): string {
  const titles = [
    translate('stk.colTime'),
    translate('stk.colModel'),
    'Serial',
    'IMEI 1',
    'IMEI 2',
    'MAC Wi-Fi',
    'MAC Bluetooth',
    translate('stk.colStorage'),
    translate('stk.colBattery'),
    translate('stk.colOs'),
    translate('stk.colModelNo'),
  ];
  return titles.map(csvQuote).join(',');
}

/** The entry's time as local "YYYY-MM-DD HH:MM"; empty when the stored time is unreadable. */
export function stockTimeText(at: string): string {
  const time = new Date(at);
  return Number.isNaN(time.getTime()) ? '' : time.toLocaleString('sv-SE').slice(0, 16);
}

const whole = (n: number | null) => (n === null || !Number.isFinite(n) ? '' : String(Math.round(n)));

export function stockCsvRow(entry: StockEntry): string {
  const { ids } = entry;
  return [
    csvQuote(stockTimeText(entry.at)),
    csvQuote(entry.model),
    csvFormulaText(ids.serial),
    csvFormulaText(ids.imei[0] ?? ''),
    csvFormulaText(ids.imei[1] ?? ''),
    csvQuote(ids.wifi_mac),
    csvQuote(ids.bt_mac),
    whole(entry.storage_gb),
    whole(entry.battery_pct),
    csvQuote(entry.os),
    csvModelNumber(ids.model_number),
  ].join(',');
}

export function stockCsv(list: StockEntry[]): string {
  return BOM + [stockCsvHeader(), ...list.map(stockCsvRow)].join(CRLF) + CRLF;
}

/** The export's file name for today's local date. */
export function stockExportName(now = new Date()): string {
  return `Tarnel-kiem-kho-${now.toLocaleDateString('sv-SE')}.csv`;
}
