import { act } from 'react';
import { expect, it } from 'vitest';
import { FoldedSection } from '../../../src/shell/folded-section';
import { englishRootPerTest } from '../support/english-root';

const root = englishRootPerTest();
const render = async (open: boolean) => root.render(<FoldedSection title="Startup" open={open}><p>body</p></FoldedSection>);
const button = () => root.host().querySelector('button')!;
const shown = () => root.host().querySelector('p') !== null;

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
