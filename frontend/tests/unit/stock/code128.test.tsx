import { BitArray, Code128Reader } from '@zxing/library';
import { describe, expect, it } from 'vitest';
import { Barcode } from '../../../src/ui/barcode';
import { code128 } from '../../../src/ui/code128';
import { englishRootPerTest } from '../support/english-root';

const root = englishRootPerTest();
const modules = (widths: string) => [...widths].reduce((sum, d) => sum + Number(d), 0);
const checkValue = (text: string) => [...text].reduce((sum, ch, i) => sum + (ch.charCodeAt(0) - 32) * (i + 1), 104) % 103;

/** Renders the symbols and hands the drawn bars, two pixels a module, to a published decoder. */
function scanAll(values: string[]): string[] {
  root.render(<>{values.map((value) => <Barcode key={value} value={value} />)}</>);
  return [...root.host().querySelectorAll('svg')].map(decode);
}

function decode(svg: SVGSVGElement): string {
  const width = Number(svg.getAttribute('viewBox')!.split(' ')[2]);
  const row = new BitArray(width * 2);
  for (const rect of svg.querySelectorAll('rect')) {
    const x = Number(rect.getAttribute('x'));
    for (let px = x * 2; px < (x + Number(rect.getAttribute('width'))) * 2; px++) row.set(px);
  }
  return new Code128Reader().decodeRow(0, row, new Map()).getText();
}

// Every printable character once, then pairs until every check value 0 to 102 has been drawn.
function textsCoveringTheTable(): string[] {
  const printable = Array.from({ length: 95 }, (_, i) => String.fromCharCode(32 + i));
  const texts = [...printable];
  const checks = new Set(texts.map(checkValue));
  for (const a of printable) {
    for (const b of printable) {
      if (!checks.has(checkValue(a + b))) {
        checks.add(checkValue(a + b));
        texts.push(a + b);
      }
    }
  }
  expect(checks.size).toBe(103);
  return texts;
}

describe('code128', () => {
  it('gives "A" the value 33 and the check value 34 in 46 modules', () => {
    const widths = code128('A')!;
    expect(widths.slice(0, 6)).toBe('211214');
    expect(widths.slice(-7)).toBe('2331112');
    expect(modules(widths)).toBe(46);
    expect(checkValue('A')).toBe(34);
  });

  it.each([
    { text: '', modules: 35 },
    { text: '356789104523418', modules: 200 },
  ])('has 11 n + 35 modules for "$text"', ({ text, modules: want }) => {
    expect(modules(code128(text)!)).toBe(want);
  });

  it.each(['é', 'AB\tC', 'line\n', '\u007f', '😀'])('refuses %j, outside code set B', (text) => {
    expect(code128(text)).toBeNull();
  });
});

describe('Barcode', () => {
  it.each(['A', 'PF3KX27QZ', '356789104523418', 'C02XK0AQJG5H', 'R5CT20 "X" ~{|}', ''])('reads back as %j', (value) => {
    expect(scanAll([value])).toEqual([value]);
  });

  it('reads back every character and every check value of the table', () => {
    const texts = textsCoveringTheTable();
    expect(scanAll(texts)).toEqual(texts);
  });

  it.each([
    { value: 'A', box: '0 0 66 46', css: '132px' },
    { value: '356789104523418', box: '0 0 220 46', css: '360px' },
  ])('draws $value in $box at $css', ({ value, box, css }) => {
    root.render(<Barcode value={value} />);
    const svg = root.host().querySelector('svg')!;
    expect(svg.getAttribute('viewBox')).toBe(box);
    expect(svg.getAttribute('aria-label')).toBe(value);
    expect(svg.style.width).toBe(css);
    expect(svg.style.height).toBe('46px');
    expect(svg.querySelector('rect')!.getAttribute('x')).toBe('10');
  });

  it('draws nothing for a value outside code set B', () => {
    root.render(<Barcode value="Ωmega" />);
    expect(root.host().innerHTML).toBe('');
  });
});
