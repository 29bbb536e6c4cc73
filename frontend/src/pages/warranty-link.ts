import { WARRANTY_PAGES } from './warranty-pages';

type Maker = Exclude<keyof typeof WARRANTY_PAGES, 'apple'>;

// First match wins; HP by its own name only, so "HPE" servers get no page.
const RULES: [Maker, (vendor: string) => boolean][] = [
  ['lenovo', (v) => v.includes('lenovo')],
  ['dell', (v) => v.includes('dell')],
  ['hp', (v) => v === 'hp' || v.startsWith('hp ') || v.includes('hewlett')],
  ['asus', (v) => v.includes('asus')],
  ['acer', (v) => v.includes('acer')],
  ['microsoft', (v) => v.includes('microsoft')],
  ['msi', (v) => v.includes('msi') || v.includes('micro-star')],
];

/** The maker's public warranty page for a vendor name, or null when the maker is not known. */
export function warrantyLink(vendor: string | null | undefined, mac: boolean): string | null {
  if (mac) return WARRANTY_PAGES.apple;
  const v = (vendor ?? '').toLowerCase();
  const rule = RULES.find(([, matches]) => matches(v));
  return rule ? WARRANTY_PAGES[rule[0]] : null;
}
