import { act, type ReactElement } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { afterEach, beforeEach } from 'vitest';
import { setLang } from '../../../src/i18n/lang';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

export interface EnglishRoot {
  host: () => HTMLDivElement;
  render: (element: ReactElement) => void;
}

// A React root on a fresh element per test, in English, put back to Vietnamese after.
export function englishRootPerTest(): EnglishRoot {
  let host: HTMLDivElement;
  let root: Root;
  beforeEach(() => {
    setLang('en');
    host = document.createElement('div');
    document.body.append(host);
    root = createRoot(host);
  });
  afterEach(() => {
    act(() => root.unmount());
    host.remove();
    setLang('vi');
  });
  return { host: () => host, render: (element) => act(() => root.render(element)) };
}
