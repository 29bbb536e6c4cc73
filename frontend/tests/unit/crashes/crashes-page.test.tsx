import { describe, expect, it } from 'vitest';
import type { CrashEvent, CrashSummary } from '../../../src/bridge/records';
import { CrashesPage } from '../../../src/pages/crashes/crashes-page';
import fixture from '../../fixtures/windows/system_crashes.json';
import { englishRootPerTest } from '../support/english-root';

const root = englishRootPerTest();
const q = (css: string) => root.host().querySelector(css) as HTMLElement | null;
const text = () => root.host().textContent ?? '';
const DAY = 86_400_000;
const summary = (over: Partial<CrashSummary>): CrashSummary => ({
  days: 90, ok: true, since_ms: null, system: 0, power: 0, hw: 0, app: 0, recent: [], top_apps: [], ...over,
});

describe('CrashesPage', () => {
  it('shows only a loading card until the summary arrives', () => {
    root.render(<CrashesPage crashes={null} mac={false} />);
    expect(q('[data-crashes-loading]')?.textContent).toBe('Reading device info…');
    expect(q('[data-level]')).toBeNull();
  });

  it('says the summary could not be read once the command answered without one', () => {
    root.render(<CrashesPage crashes={null} mac={false} unread={{ crashes: true }} />);
    expect(q('[data-unread]')?.textContent).toBe("This couldn't be read on this computer.");
    expect(q('[data-crashes-loading]')).toBeNull();
  });

  it('an unread log gives no level, no green tick and no counts as facts', () => {
    root.render(<CrashesPage crashes={summary({ ok: false, power: null, hw: null })} mac={false} />);
    expect(q('[data-level]')?.dataset.level).toBe('unread');
    expect(q('[data-level] .cap')?.textContent).toBe("Couldn't check");
    expect(q('[data-level] .ico-sq')?.style.background).toBe('var(--mist)');
    expect(text()).not.toContain('Normal');
    const counts = [...root.host().querySelectorAll('[data-count="unread"]')].map((e) => e.textContent);
    expect(counts).toEqual(['–', '–', '–', '–']);
    expect(text()).not.toContain('None');
  });

  it.each([
    { name: 'five blue screens', over: { system: 5 }, level: 'bad', title: 'Blue screen (BSOD): 5 times' },
    { name: 'one blue screen, four shutdowns', over: { system: 1, power: 4 }, level: 'ok', title: 'Blue screen (BSOD): 1 time' },
    { name: 'one blue screen, five shutdowns', over: { system: 1, power: 5 }, level: 'warn', title: 'Blue screen (BSOD): 1 time' },
    { name: 'one hardware error', over: { hw: 1 }, level: 'bad', title: 'No crashes found' },
    { name: 'log not read', over: { ok: false, system: 7 }, level: 'unread', title: "Couldn't read the error log" },
  ])('$name', ({ over, level, title }) => {
    root.render(<CrashesPage crashes={summary(over)} mac={false} />);
    expect(q('[data-level]')?.dataset.level).toBe(level);
    expect(q('[data-verdict]')?.textContent).toBe(title);
  });

  it.each([
    { name: '30 days ago', since: Date.now() - 30 * DAY, note: true },
    { name: '200 days ago', since: Date.now() - 200 * DAY, note: false },
    { name: 'not known', since: null, note: false },
  ])('notes a log that starts $name only when it starts inside the window', ({ since, note }) => {
    root.render(<CrashesPage crashes={summary({ since_ms: since })} mac={false} />);
    expect(q('[data-level] .cap')?.textContent?.includes(' · ')).toBe(note);
  });

  it('with empty lists: no hardware row when unknown, "None" for recent, no most-crashed card', () => {
    root.render(<CrashesPage crashes={summary({ hw: null, power: null })} mac={false} />);
    expect(q('[data-hw]')).toBeNull();
    const labels = [...root.host().querySelectorAll('span.muted')].map((e) => e.textContent);
    expect(labels).not.toContain('Sudden shutdowns');
    expect(text()).toContain('None');
    expect(text()).not.toContain('Crashed most');
  });

  it('with full lists: every event, a stop code for a crash only, and the apps', () => {
    const crashes = summary({
      ...(fixture as CrashSummary),
      hw: 2,
      recent: [...(fixture.recent as CrashEvent[]), { kind: 'power', at_ms: 1762000000000, detail: '0xdeadbeef' }],
    });
    root.render(<CrashesPage crashes={crashes} mac={false} />);
    expect(q('[data-hw]')?.style.color).toBe('var(--warn)');
    expect(text()).toContain('· 0x0000009f');
    expect(text()).not.toContain('0xdeadbeef');
    expect(text().match(/Sudden shutdown(?!s)/g)?.length).toBe(2);
    expect(text()).toContain('msedge.exe');
    expect(text()).toContain('Crashed most');
  });
});
