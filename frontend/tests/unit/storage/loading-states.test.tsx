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

describe('pages whose list answered without data', () => {
  it('the startup page says it could not check, not that there is nothing', () => {
    root.render(<StartupPage startup={[]} unread={{ startup: true }} />);
    expect(q('.pghead')?.textContent).toContain("Couldn't check");
    expect(q('[data-unread]')?.textContent).toBe("This couldn't be read on this computer.");
    expect(q('[data-startup="none"]')).toBeNull();
  });

  it('the apps page says it could not check, with no count or size', () => {
    root.render(<AppsPage apps={[]} setApps={vi.fn()} unread={{ apps: true }} />);
    expect(q('.pghead')?.textContent).toContain("Couldn't check");
    expect(q('.pghead')?.textContent).not.toContain('0 apps');
    expect(q('[data-apps="unread"]')?.textContent).toBe("This couldn't be read on this computer.");
    expect(q('[data-apps="none"]')).toBeNull();
  });
});
