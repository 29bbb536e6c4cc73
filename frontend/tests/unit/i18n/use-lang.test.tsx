import { act } from 'react';
import { createRoot } from 'react-dom/client';
import { afterEach, expect, it } from 'vitest';
import { setLang, translate, useLang } from '../../../src/i18n/translate';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

function Title() {
  useLang();
  return <h1>{translate('nav.reports')}</h1>;
}

afterEach(() => setLang('vi'));

it('re-renders on a change of language', async () => {
  const host = document.createElement('div');
  const root = createRoot(host);
  await act(async () => root.render(<Title />));
  expect(host.textContent).toBe('Báo cáo');
  await act(async () => setLang('en'));
  expect(host.textContent).toBe('Reports');
  await act(async () => root.unmount());
});
