const fKeys = Array.from({ length: 12 }, (_, i) => `F${i + 1}`);
const digits = ['1', '2', '3', '4', '5', '6', '7', '8', '9', '0'].map((d) => `Digit${d}`);
const keys = (letters: string) => [...letters].map((l) => `Key${l}`);

/** The 76 key codes of the test board, by row. */
export const KEY_ROWS: readonly (readonly string[])[] = [
  ['Escape', ...fKeys],
  ['Backquote', ...digits, 'Minus', 'Equal', 'Backspace'],
  ['Tab', ...keys('QWERTYUIOP'), 'BracketLeft', 'BracketRight', 'Backslash'],
  ['CapsLock', ...keys('ASDFGHJKL'), 'Semicolon', 'Quote', 'Enter'],
  ['ShiftLeft', ...keys('ZXCVBNM'), 'Comma', 'Period', 'Slash', 'ShiftRight'],
  ['ControlLeft', 'AltLeft', 'MetaLeft', 'Space', 'MetaRight', 'AltRight', 'ArrowLeft', 'ArrowUp', 'ArrowDown', 'ArrowRight'],
];

export const LAYOUT_CODES: ReadonlySet<string> = new Set(KEY_ROWS.flat());

const WIDTHS: Readonly<Record<string, number>> = {
  Backspace: 1.6, Tab: 1.5, CapsLock: 1.8, Enter: 1.8, ShiftLeft: 2.2, ShiftRight: 2.2, Space: 5,
};

const LABELS: Readonly<Record<string, string>> = {
  Escape: 'Esc', Backquote: '`', Minus: '-', Equal: '=', Backspace: '⌫', Tab: 'Tab', BracketLeft: '[',
  BracketRight: ']', Backslash: '\\', CapsLock: 'Caps', Semicolon: ';', Quote: "'", Enter: 'Enter',
  ShiftLeft: 'Shift', ShiftRight: 'Shift', Comma: ',', Period: '.', Slash: '/', ControlLeft: 'Ctrl',
  AltLeft: 'Alt', AltRight: 'Alt', MetaLeft: 'Win', MetaRight: 'Win', Space: 'Space', ArrowLeft: '←',
  ArrowUp: '↑', ArrowDown: '↓', ArrowRight: '→',
};

const MAC_LABELS: Readonly<Record<string, string>> = {
  ControlLeft: '⌃', AltLeft: '⌥', AltRight: '⌥', MetaLeft: '⌘', MetaRight: '⌘',
};

export const keyWidth = (code: string): number => WIDTHS[code] ?? 1;

export function keyLabel(code: string, mac: boolean): string {
  if (mac && MAC_LABELS[code]) return MAC_LABELS[code];
  return LABELS[code] ?? code.replace(/^(Key|Digit)/, '');
}

/** How many of the board's keys were pressed; other codes do not count. */
export function countPressed(pressed: ReadonlySet<string>): number {
  let n = 0;
  for (const code of pressed) if (LAYOUT_CODES.has(code)) n++;
  return n;
}
