import { act } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, beforeEach, expect, it } from 'vitest';
import { setLang } from '../../../src/i18n/lang';
import { FoldedSection } from '../../../src/shell/folded-section';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

let host: HTMLDivElement;
let root: Root;

beforeEach(() => {
  setLang('en');
  host = document.createElement('div');
  root = createRoot(host);
});
afterEach(async () => {
  await act(async () => root.unmount());
  setLang('vi');
});

const render = (open: boolean) => act(async () => root.render(<FoldedSection title="Startup" open={open}><p>body</p></FoldedSection>));
const button = () => host.querySelector('button')!;
const shown = () => host.querySelector('p') !== null;

it('starts closed, opens when told later and toggles on each press', async () => {
  await render(false);
  expect(shown()).toBe(false);
  expect(button().getAttribute('aria-expanded')).toBe('false');
  await render(true);
  expect(shown()).toBe(true);
  await act(async () => button().click());
  expect(shown()).toBe(false);
  await render(true);
  expect(shown()).toBe(false);
  await act(async () => button().click());
  expect(shown()).toBe(true);
});

it('names the section in its button, first letter in lower case', async () => {
  await render(true);
  expect(button().textContent).toContain('startup');
  expect(button().textContent).not.toContain('Startup');
});
