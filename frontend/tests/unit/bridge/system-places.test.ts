import { describe, expect, it } from 'vitest';
import { offersSystemPlace } from '../../../src/bridge/system-places';

const WINDOWS = 'Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/131.0.0.0 Safari/537.36 Edg/131.0.0.0';
const LINUX = 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.0 Safari/605.1.15';

describe('offersSystemPlace', () => {
  it.each([
    ['storage', 'Windows', true],
    ['workaccess', 'Windows', true],
    ['storage', 'Linux', false],
    ['workaccess', 'Linux', false],
    // The desktop has its own trash, application list and autostart folder.
    ['trash', 'Linux', true],
    ['apps', 'Linux', true],
    ['startup', 'Linux', true],
  ] as const)('%s on %s: %s', (target, system, offered) => {
    const ua = system === 'Windows' ? WINDOWS : LINUX;
    expect(offersSystemPlace(target, ua)).toBe(offered);
  });
});
