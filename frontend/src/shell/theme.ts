import type { Theme } from '../pages/settings/settings';
import { paintGlassShadow } from '../ui/glass-shadow';

const DARK_QUERY = '(prefers-color-scheme: dark)';

let stopFollowing: (() => void) | null = null;

function setAttribute(dark: boolean): void {
  document.documentElement.setAttribute('data-theme', dark ? 'dark' : 'light');
  paintGlassShadow();
}

/** Sets data-theme on the document; "system" keeps following the system setting. */
export function applyTheme(theme: Theme): void {
  stopFollowing?.();
  stopFollowing = null;
  if (theme !== 'system') {
    setAttribute(theme === 'dark');
    return;
  }
  const media = typeof matchMedia === 'function' ? matchMedia(DARK_QUERY) : null;
  setAttribute(media?.matches ?? false);
  if (!media) return;
  const follow = (e: MediaQueryListEvent) => setAttribute(e.matches);
  media.addEventListener('change', follow);
  stopFollowing = () => media.removeEventListener('change', follow);
}
