import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { IdsCard } from '../../../src/stock/ids-card';
import { CopyButton } from '../../../src/ui/copy-button';
import { englishRootPerTest } from '../support/english-root';
import { ids } from './stock-fixtures';

const root = englishRootPerTest();
const rows = () =>
  [...root.host().querySelectorAll<HTMLElement>('[data-id-row]')].map((row) => [
    row.dataset.idRow,
    row.querySelector('[data-id-value]')!.textContent,
    row.querySelectorAll('svg[data-barcode]').length,
  ]);

describe('IdsCard', () => {
  it('lists the identifiers in order, a barcode under serial and IMEIs, the empty ones left out', () => {
    root.render(<IdsCard ids={ids({ serial: 'F2LXK0Q1N72J', imei: ['356789104523418', '356789104523426', '356789104523434'], wifi_mac: 'A4:CF:99:12:3B:7E', model_number: 'MTUV3VN/A' })} />);
    expect(root.host().textContent).toContain('Identifiers (inventory)');
    expect(rows()).toEqual([
      ['Model number', 'MTUV3VN/A', 0],
      ['Serial', 'F2LXK0Q1N72J', 1],
      ['IMEI 1', '356789104523418', 1],
      ['IMEI 2', '356789104523426', 1],
      ['IMEI 3', '356789104523434', 1],
      ['MAC Wi-Fi', 'A4:CF:99:12:3B:7E', 0],
    ]);
  });

  it.each([
    { name: 'one IMEI', given: ids({ imei: ['356789104523418'], bt_mac: 'B8:27:EB:00:11:22' }), want: [['IMEI', '356789104523418', 1], ['MAC Bluetooth', 'B8:27:EB:00:11:22', 0]] },
    { name: 'a serial outside code set B', given: ids({ serial: 'ÄB12' }), want: [['Serial', 'ÄB12', 0]] },
  ])('with $name', ({ given, want }) => {
    root.render(<IdsCard ids={given} />);
    expect(rows()).toEqual(want);
  });

  it('shows no card when every identifier is empty', () => {
    root.render(<IdsCard ids={ids()} />);
    expect(root.host().innerHTML).toBe('');
  });
});

describe('CopyButton', () => {
  afterEach(() => {
    vi.useRealTimers();
    vi.unstubAllGlobals();
  });
  const stubClipboard = (writeText: (text: string) => Promise<void>) =>
    vi.stubGlobal('navigator', { ...navigator, clipboard: { writeText: vi.fn(writeText) } });
  const button = () => root.host().querySelector('button')!;

  it('copies the text and says so for 1.5 s', async () => {
    vi.useFakeTimers();
    stubClipboard(() => Promise.resolve());
    root.render(<CopyButton text="356789104523418" />);
    expect(button().textContent).toBe('Copy');
    await act(async () => button().click());
    expect(navigator.clipboard.writeText).toHaveBeenCalledWith('356789104523418');
    expect(button().textContent).toBe('Copied');
    act(() => vi.advanceTimersByTime(1499));
    expect(button().textContent).toBe('Copied');
    act(() => vi.advanceTimersByTime(1));
    expect(button().textContent).toBe('Copy');
  });

  it.each([
    { name: 'the clipboard refuses', setup: () => stubClipboard(() => Promise.reject(new Error('denied'))) },
    { name: 'there is no clipboard', setup: () => vi.stubGlobal('navigator', { ...navigator, clipboard: undefined }) },
  ])('changes nothing when $name', async ({ setup }) => {
    setup();
    root.render(<CopyButton text="x" />);
    await act(async () => button().click());
    expect(button().textContent).toBe('Copy');
  });
});
