import { act } from 'react';
import { beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFixtureBridge, type FixtureBridge } from '../support/fixture-bridge';
import { loadDictionaries } from '../support/dictionaries';
import { englishRootPerTest } from '../support/english-root';

type Shell = typeof import('../../../src/shell/root-data') & typeof import('../../../src/shell/top-bar');
let shell: Shell;
let bridge: FixtureBridge;
let invoke: ((name: string, args?: object) => Promise<unknown>) | undefined;
const root = englishRootPerTest();

beforeAll(async () => {
  bridge = installFixtureBridge();
  vi.resetModules();
  shell = { ...(await import('../../../src/shell/root-data')), ...(await import('../../../src/shell/top-bar')) };
  // The bar's own translator after the module reset.
  await loadDictionaries();
  (await import('../../../src/i18n/lang')).setLang('en');
});

// win_extra answers only when the test lets it.
let answerWin: () => void;
beforeEach(() => {
  invoke ??= bridge.invoke.getMockImplementation()!;
  bridge.invoke.mockImplementation((name, args) => {
    if (name !== 'win_extra') return invoke!(name, args);
    return new Promise((resolve) => {
      answerWin = () => resolve(invoke!(name, args));
    });
  });
});

function Probe() {
  const { refresh, progress } = shell.useRootData();
  const noop = () => undefined;
  return (
    <shell.TopBar title="" mobile={false} canBack={false} canForward={false} updateVersion={null}
      onMenu={noop} onBack={noop} onForward={noop} onRefresh={refresh} refreshing={progress} onSettings={noop} />
  );
}

const flush = () => act(async () => {
  for (let i = 0; i < 5; i++) await Promise.resolve();
});

describe('refresh', () => {
  it('is disabled and shows how many answers are in while the root data reloads', async () => {
    root.render(<Probe />);
    const button = () => root.host().querySelector<HTMLButtonElement>('button[aria-label="Refresh"]')!;
    const bar = () => root.host().querySelector('[role="progressbar"]');
    expect(button().disabled).toBe(false);
    expect(bar()).toBeNull();

    act(() => button().click());
    await flush();
    expect(button().disabled).toBe(true);
    expect(button().getAttribute('aria-busy')).toBe('true');
    // Seven of the eight answers are in; win_extra is still out.
    expect(bar()?.getAttribute('aria-valuenow')).toBe('88');

    answerWin();
    await flush();
    expect(button().disabled).toBe(false);
    expect(button().hasAttribute('aria-busy')).toBe(false);
    expect(bar()).toBeNull();
    expect(bridge.calls('win_extra')).toBe(1);
  });

  it('ends also when every command fails', async () => {
    bridge.invoke.mockImplementation(() => Promise.reject('failed'));
    root.render(<Probe />);
    const button = root.host().querySelector<HTMLButtonElement>('button[aria-label="Refresh"]')!;
    act(() => button.click());
    expect(button.disabled).toBe(true);
    await flush();
    expect(button.disabled).toBe(false);
  });
});
