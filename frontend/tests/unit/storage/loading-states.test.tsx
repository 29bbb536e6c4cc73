import { describe, expect, it, vi } from 'vitest';
import { AppsPage } from '../../../src/pages/storage/apps-page';
import { StartupPage } from '../../../src/pages/storage/startup-page';
import { englishRootPerTest } from '../support/english-root';

const root = englishRootPerTest();
const q = (css: string) => root.host().querySelector(css) as HTMLElement | null;

describe('pages before the shell has their lists', () => {
  it('the startup page says it is reading and shows no empty card', () => {
    root.render(<StartupPage startup={null} />);
    expect(q('.pghead')?.textContent).toContain('Reading device info…');
    expect(q('[data-startup="none"]')).toBeNull();
    expect(q('[data-item]')).toBeNull();
  });

  it('the apps page says it is reading, with nothing selected', () => {
    root.render(<AppsPage apps={null} setApps={vi.fn()} />);
    expect(q('.pghead')?.textContent).toContain('Reading installed apps…');
    expect(q('[data-apps="loading"]')?.textContent).toBe('Reading installed apps…');
    expect(q('[data-apps="none"]')).toBeNull();
    expect(q('[data-detail]')?.textContent).toContain('Select an app');
  });
});
