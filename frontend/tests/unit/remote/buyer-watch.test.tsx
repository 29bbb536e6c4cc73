import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BuyerBox } from '../../../src/pages/remote/buyer-box';
import { REQUESTS_KEY, type RequestStatus } from '../../../src/remote/request-client';
import { englishRootPerTest } from '../support/english-root';

const lookups = vi.hoisted(() => ({ answers: new Map<string, Partial<RequestStatus>>(), calls: [] as [string, string | undefined][] }));

vi.mock('../../../src/remote/request-client', async (actual) => ({
  ...(await actual<typeof import('../../../src/remote/request-client')>()),
  lookupRequest: (code: string, token?: string) => {
    lookups.calls.push([code, token]);
    const answer = lookups.answers.get(code);
    return answer ? Promise.resolve({ code, status: 'waiting', expired: false, note: null, createdAt: '', ...answer }) : Promise.reject(new Error('net'));
  },
}));

const root = englishRootPerTest();
const codes = Array.from({ length: 10 }, (_, i) => `REQ00${i}`);
const asked = () => lookups.calls.map(([code]) => code);
const line = (code: string) => root.host().querySelector<HTMLElement>(`[data-request="${code}"]`);

beforeEach(() => {
  vi.useFakeTimers();
  lookups.calls.length = 0;
  lookups.answers.clear();
  const list = codes.map((code) => ({ code, url: `https://r.tarnel.test/q/${code}`, token: `tok-${code}`, note: null, createdAt: '2026-12-01T08:00:00.000Z' }));
  localStorage.setItem(REQUESTS_KEY, JSON.stringify(list));
});
afterEach(() => {
  vi.useRealTimers();
  localStorage.clear();
});

describe('the buyer box watching its requests', () => {
  it('asks for the 8 newest with their tokens at once and every 10 s, but not again once done', async () => {
    lookups.answers.set('REQ000', { status: 'done', reportUrl: 'https://r.tarnel.test/r/REQ000', doneAt: '2026-12-02T08:00:00.000Z' });
    lookups.answers.set('REQ001', { expired: true });
    root.render(<BuyerBox />);
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(lookups.calls).toEqual(codes.slice(0, 8).map((c) => [c, `tok-${c}`]));
    expect(root.host().querySelectorAll('[data-request]')).toHaveLength(8);
    expect(line('REQ000')?.dataset.state).toBe('done');
    expect(line('REQ000')?.textContent).toContain('Open report');
    expect(line('REQ001')?.dataset.state).toBe('expired');
    expect(line('REQ002')?.textContent).toContain('Waiting for the seller');

    lookups.calls.length = 0;
    await act(() => vi.advanceTimersByTimeAsync(9_999));
    expect(asked()).toEqual([]);
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(asked()).toEqual(codes.slice(1, 8));
  });

  it('stops asking once the box has closed', async () => {
    root.render(<BuyerBox />);
    await act(() => vi.advanceTimersByTimeAsync(0));
    root.render(<></>);
    lookups.calls.length = 0;
    await act(() => vi.advanceTimersByTimeAsync(30_000));
    expect(asked()).toEqual([]);
  });
});
