import { describe, expect, it } from 'vitest';
import { shareActive } from '../../../src/share/share-active';

const NOW = Date.parse('2026-12-16T12:00:00Z');
const link = (expiresAt: string, url = 'https://r.tarnel.app/x1') => ({ share: { id: 'x1', url, expiresAt } });

describe('shareActive', () => {
  it.each([
    ['expired yesterday', link('2026-12-15T12:00:00Z'), false],
    ['expiring in an hour', link('2026-12-16T13:00:00Z'), true],
    ['expiring this instant', link('2026-12-16T12:00:00Z'), false],
    ['an unreadable expiry', link('next week'), false],
    ['a link that is not https', link('2026-12-16T13:00:00Z', 'http://r.tarnel.app/x1'), false],
    ['no link', {}, false],
  ])('%s', (_, report, expected) => {
    expect(shareActive(report, NOW)).toBe(expected);
  });
});
