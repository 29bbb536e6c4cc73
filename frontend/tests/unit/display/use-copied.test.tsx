import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useCopied } from '../../../src/ui/use-copied';
import { englishRootPerTest } from '../support/english-root';

const root = englishRootPerTest();
let refuse = false;
const written: string[] = [];

beforeEach(() => {
  vi.useFakeTimers();
  refuse = false;
  written.length = 0;
  const writeText = (text: string) => (refuse ? Promise.reject(new Error('denied')) : (written.push(text), Promise.resolve()));
  vi.stubGlobal('navigator', { clipboard: { writeText } });
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

interface Copy {
  text: string | Promise<string | null>;
  name: string;
}

function Probe({ ms, copies }: { ms?: number; copies: Copy[] }) {
  const { copied, copy } = useCopied<string>(ms);
  return (
    <>
      <span data-copied={copied ?? ''} />
      {copies.map((c) => <button key={c.name} type="button" data-copy={c.name} onClick={() => copy(c.text, c.name)} />)}
    </>
  );
}
const shown = () => root.host().querySelector('span')!.dataset.copied;
const press = (name: string) => act(async () => root.host().querySelector<HTMLElement>(`[data-copy="${name}"]`)!.click());

describe('the copied flash', () => {
  it('names what was copied for 2 s, and a later copy starts the time again', async () => {
    root.render(<Probe copies={[{ text: 'one', name: 'A' }, { text: 'two', name: 'B' }]} />);
    await press('A');
    expect([shown(), written]).toEqual(['A', ['one']]);
    await act(() => vi.advanceTimersByTimeAsync(1500));
    await press('B');
    await act(() => vi.advanceTimersByTimeAsync(1999));
    expect(shown()).toBe('B');
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(shown()).toBe('');
  });

  it.each([
    { name: 'a refused write', text: 'x', refused: true },
    { name: 'a fetched text that is empty', text: Promise.resolve(''), refused: false },
    { name: 'a fetch that failed', text: Promise.resolve(null), refused: false },
  ])('shows nothing after $name', async ({ text, refused }) => {
    refuse = refused;
    root.render(<Probe copies={[{ text, name: 'A' }]} />);
    await press('A');
    expect(shown()).toBe('');
  });

  it('holds for the time it is given', async () => {
    root.render(<Probe ms={1500} copies={[{ text: 'one', name: 'A' }]} />);
    await press('A');
    await act(() => vi.advanceTimersByTimeAsync(1500));
    expect(shown()).toBe('');
  });
});
