import Papa from 'papaparse';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { setLang } from '../../../src/i18n/lang';
import {
  csvFormulaText,
  csvModelNumber,
  csvQuote,
  stockCsv,
  stockCsvHeader,
  stockCsvRow,
  stockExportName,
} from '../../../src/stock/stock-csv';
import { entry } from './stock-fixtures';

beforeEach(() => setLang('en'));
afterEach(() => setLang('vi'));

describe('cell functions', () => {
  it.each([
    { fn: csvQuote, input: 'iPhone 13', want: '"iPhone 13"' },
    { fn: csvQuote, input: 'Pad 12.9" (5th)', want: '"Pad 12.9"" (5th)"' },
    { fn: csvQuote, input: '', want: '""' },
    { fn: csvQuote, input: '=HYPERLINK("x")', want: `"'=HYPERLINK(""x"")"` },
    { fn: csvQuote, input: '+1', want: `"'+1"` },
    { fn: csvQuote, input: '-2', want: `"'-2"` },
    { fn: csvQuote, input: '@SUM(A1)', want: `"'@SUM(A1)"` },
    { fn: csvQuote, input: '\tx', want: `"'\tx"` },
    { fn: csvQuote, input: '\r=x', want: `"' =x"` },
    { fn: csvQuote, input: 'two\nlines\r\nhere', want: '"two lines here"' },
    { fn: csvQuote, input: 'a-b=c', want: '"a-b=c"' },
    { fn: csvFormulaText, input: '', want: '' },
    { fn: csvFormulaText, input: 'PF3KX27QZ', want: '="PF3KX27QZ"' },
    { fn: csvFormulaText, input: '=1+1', want: '="=1+1"' },
    { fn: csvFormulaText, input: 'A,B', want: '"=""A,B"""' },
    { fn: csvFormulaText, input: 'A"B', want: '"=""A""""B"""' },
    { fn: csvFormulaText, input: 'X\nY', want: '="X Y"' },
    { fn: csvModelNumber, input: '', want: '' },
    { fn: csvModelNumber, input: '0123456', want: '="0123456"' },
    { fn: csvModelNumber, input: 'MTUV3VN/A', want: '"MTUV3VN/A"' },
    { fn: csvModelNumber, input: '-5', want: `"'-5"` },
  ])('$fn.name of $input', ({ fn, input, want }) => {
    expect(fn(input)).toBe(want);
  });
});

describe('stockCsvHeader', () => {
  it.each([
    { lang: 'en' as const, want: '"Time","Model","Serial","IMEI 1","IMEI 2","MAC Wi-Fi","MAC Bluetooth","Storage (GB)","Battery (%)","OS","Model number"' },
    { lang: 'vi' as const, want: '"Thời điểm","Đời máy","Serial","IMEI 1","IMEI 2","MAC Wi-Fi","MAC Bluetooth","Dung lượng (GB)","Pin (%)","Hệ điều hành","Mã model"' },
  ])('in $lang', ({ lang, want }) => {
    setLang(lang);
    expect(stockCsvHeader()).toBe(want);
  });
});

describe('stockCsvRow', () => {
  it('writes the eleven cells of an entry', () => {
    const row = stockCsvRow(
      entry({ model: 'iPad Pro 12.9"', os: '17.5', storage_gb: 237.6, battery_pct: 86.8 }, {
        serial: 'DMPX12', imei: ['356789104523418', '356789104523426', '356789104523434'], wifi_mac: 'A4:CF:99:12:3B:7E', model_number: '0123',
      }),
    );
    expect(row).toBe(
      '"2026-12-14 09:05","iPad Pro 12.9""",="DMPX12",="356789104523418",="356789104523426","A4:CF:99:12:3B:7E","",238,87,"17.5",="0123"',
    );
  });

  it.each(['PF3KX27QZ', 'C02 X,Y'])('holds the serial %s in double quotes, the stick file\'s key', (serial) => {
    expect(stockCsvRow(entry({}, { serial }))).toContain(`"${serial}"`);
  });

  it.each([
    { name: 'storage null, serial empty', over: { storage_gb: null, battery_pct: 50.5 }, ids: { serial: '', imei: ['1'] }, want: `"2026-12-14 09:05","iPhone 13",,="1",,"","",,51,"17.5.1",` },
    { name: 'an unreadable time', over: { at: 'yesterday' }, ids: {}, want: `"","iPhone 13",="F2LXK0Q1N72J",,,"","",128,91,"17.5.1",` },
  ])('$name', ({ over, ids, want }) => {
    expect(stockCsvRow(entry(over, ids))).toBe(want);
  });
});

const formulaValue = (cell: string) => /^="(.*)"$/s.exec(cell)?.[1].replace(/""/g, '"') ?? null;

describe('stockCsv', () => {
  it('opens in a CSV parser with every cell intact', () => {
    const list = [
      entry({ model: '=cmd|"/c calc"!A1', os: 'Android 14', storage_gb: 256, battery_pct: null }, {
        serial: 'R5CT,20"X', imei: ['356789104523418', '356789104523426'], wifi_mac: '-A4', bt_mac: '@B8:27', model_number: 'SM-S911B',
      }),
      entry({ model: 'ThinkPad\r\nT14', os: 'Windows 11 Pro' }, { serial: 'PF3KX27QZ', model_number: '20221' }),
    ];
    const text = stockCsv(list);
    expect(text.startsWith('\uFEFF"Time"')).toBe(true);
    expect(text.endsWith('\r\n')).toBe(true);
    expect(text.slice(1, -2).split('\r\n')).toHaveLength(3);
    const parsed = Papa.parse<string[]>(text.slice(1), { newline: '\r\n', skipEmptyLines: true });
    expect(parsed.errors).toEqual([]);
    const [header, first, second] = parsed.data;
    expect(header).toEqual(['Time', 'Model', 'Serial', 'IMEI 1', 'IMEI 2', 'MAC Wi-Fi', 'MAC Bluetooth', 'Storage (GB)', 'Battery (%)', 'OS', 'Model number']);
    expect(first).toEqual(["2026-12-14 09:05", `'=cmd|"/c calc"!A1`, '="R5CT,20""X"', '="356789104523418"', '="356789104523426"', "'-A4", "'@B8:27", '256', '', 'Android 14', 'SM-S911B']);
    expect(formulaValue(first[2])).toBe('R5CT,20"X');
    expect(second).toEqual(['2026-12-14 09:05', 'ThinkPad T14', '="PF3KX27QZ"', '', '', '', '', '128', '91', 'Windows 11 Pro', '="20221"']);
  });

  it('holds only the header for an empty list', () => {
    expect(stockCsv([])).toBe(`\uFEFF${stockCsvHeader()}\r\n`);
  });
});

describe('stockExportName', () => {
  it('names the file by the local date', () => {
    expect(stockExportName(new Date(2026, 11, 14, 23, 59))).toBe('Tarnel-kiem-kho-2026-12-14.csv');
  });
});
