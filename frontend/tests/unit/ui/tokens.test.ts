import { readFileSync } from 'node:fs';
import { fileURLToPath, URL as FileUrl } from 'node:url';
import { describe, expect, it } from 'vitest';

const sheet = readFileSync(fileURLToPath(new FileUrl('../../../src/ui/styles/tokens.css', import.meta.url)), 'utf8');

function tokensOf(selector: string): Set<string> {
  const start = sheet.indexOf(`${selector} {`);
  const block = sheet.slice(start, sheet.indexOf('}', start));
  return new Set([...block.matchAll(/(--[\w-]+):/g)].map((m) => m[1]));
}

const light = tokensOf(':root');
const dark = tokensOf(":root[data-theme='dark']");
const sharedByBoth = ['--font-display', '--font-body', '--font-win', '--font-mac', '--on-accent', '--r-sm', '--r-md', '--r-lg', '--r-xl', '--glass-shadow'];

describe('theme tokens', () => {
  it('lets the dark theme redefine every colour token', () => {
    const missing = [...light].filter((token) => !sharedByBoth.includes(token) && !dark.has(token));
    expect(missing).toEqual([]);
  });

  it('defines nothing in the dark theme that the light theme lacks', () => {
    expect([...dark].filter((token) => !light.has(token))).toEqual([]);
  });

  it.each(['--gA', '--gA-bg', '--gB', '--gB-bg', '--gC', '--gC-bg', '--gD', '--gD-bg', '--accent', '--warn', '--err', '--info'])(
    'carries %s in both themes',
    (token) => {
      expect(light.has(token) && dark.has(token)).toBe(true);
    },
  );
});
