import { act, Profiler } from 'react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFixtureBridge, type FixtureBridge } from '../support/fixture-bridge';
import { loadDictionaries } from '../support/dictionaries';
import { englishRootPerTest } from '../support/english-root';

let FanCard: typeof import('../../../src/pages/overview/fan-card').FanCard;
let bridge: FixtureBridge;
const root = englishRootPerTest();

beforeAll(async () => {
  bridge = installFixtureBridge();
  vi.resetModules();
  ({ FanCard } = await import('../../../src/pages/overview/fan-card'));
  await loadDictionaries();
  (await import('../../../src/i18n/lang')).setLang('en');
});

beforeEach(() => {
  vi.useFakeTimers();
  // Frames on the fake clock too, so the bar's growing in is over when the test says.
  vi.stubGlobal('requestAnimationFrame', (draw: FrameRequestCallback) => setTimeout(() => draw(0), 16));
  vi.stubGlobal('cancelAnimationFrame', (frame: number) => clearTimeout(frame));
  bridge.invoke.mockClear();
});
afterEach(() => {
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

const poll = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));

describe('FanCard', () => {
  it('draws an answer equal to the last one no more', async () => {
    // Each answer is a fresh copy, as the bridge gives them.
    bridge.overrides.fan_speeds = { fans: [{ rpm: 1200, min: 800, max: 4000 }] };
    const renders = vi.fn();
    root.render(<Profiler id="fan" onRender={renders}><FanCard /></Profiler>);
    // The answer, then its bar growing in on the next frame.
    await poll(1000);
    await poll(100);
    const drawn = renders.mock.calls.length;
    expect(root.host().textContent).toContain('1,200');
    await poll(8000);
    expect(bridge.calls('fan_speeds')).toBe(4);
    expect(renders.mock.calls.length).toBe(drawn);
  });

  it('stops asking once a null answer hides it', async () => {
    bridge.overrides.fan_speeds = null;
    root.render(<FanCard />);
    await poll(0);
    await poll(9000);
    expect(bridge.calls('fan_speeds')).toBe(1);
    expect(root.host().textContent).toBe('');
  });
});
