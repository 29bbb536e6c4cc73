import { describe, expect, it } from 'vitest';
import type { SoftwareUpdates } from '../../../src/bridge/records';
import { SoftwarePanel } from '../../../src/pages/software-panel';
import { englishRootPerTest } from '../support/english-root';

const root = englishRootPerTest();
const row = (label: string) => root.host().querySelector<HTMLElement>(`[data-row="${label}"] > span:last-child`);
const updates = (over: Partial<SoftwareUpdates>): SoftwareUpdates => ({ os_updates: [], apps: [], cli_packages: 0, sources: [], ...over });
const app = { name: 'Zoom', installed: '5.1', available: '6.0', source: 'winget' };

describe('SoftwarePanel', () => {
  it.each([
    { name: 'no source answered', sources: [], os: "Couldn't check", apps: "Couldn't check" },
    { name: 'only Windows Update answered', sources: ['windowsupdate'], os: 'Up to date', apps: "Couldn't check" },
    { name: 'only winget answered', sources: ['winget'], os: "Couldn't check", apps: 'All up to date' },
    { name: 'both answered', sources: ['windowsupdate', 'winget'], os: 'Up to date', apps: 'All up to date' },
  ])('$name', ({ sources, os, apps }) => {
    root.render(<SoftwarePanel updates={updates({ sources })} mac={false} windows />);
    expect(row('Operating system')?.textContent).toBe(os);
    expect(row('Apps')?.textContent).toBe(apps);
    // What was not checked is said in the neutral colour.
    const unchecked = [...root.host().querySelectorAll('[data-unchecked]')].map((e) => e.className);
    expect(unchecked).toEqual([os, apps].filter((t) => t === "Couldn't check").map(() => 'muted'));
  });

  it('an app update found is shown even when its source is not named', () => {
    root.render(<SoftwarePanel updates={updates({ apps: [app] })} mac={false} windows />);
    expect(row('Apps')?.textContent).toBe('1 app');
    expect(row('Apps')?.querySelector('[data-unchecked]')).toBeNull();
  });

  it.each([
    { system: 'Windows', windows: true, advice: true },
    { system: 'another system', windows: false, advice: false },
  ])('gives the Windows Update advice on $system only', ({ windows, advice }) => {
    root.render(<SoftwarePanel updates={updates({ sources: ['apt'] })} mac={false} windows={windows} />);
    const text = root.host().textContent ?? '';
    expect(text.includes('Windows Update')).toBe(advice);
    expect(text).toContain('Source: apt');
  });
});
