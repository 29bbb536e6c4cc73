import { describe, expect, it } from 'vitest';
import type { DeviceInfo } from '../../../src/bridge/records';
import { setLang } from '../../../src/i18n/lang';
import { LatestCard } from '../../../src/pages/history/history-cards';
import type { Report } from '../../../src/report/report';
import { englishRootPerTest } from '../support/english-root';

const root = englishRootPerTest();
const latest = (health_pct: number) =>
  ({ createdAt: '2026-12-01T10:00:00Z', grade: 'B', score: 88, device: { battery: { health_pct, cycles: 412 } } }) as unknown as Report;

describe('latest check card', () => {
  it.each([
    ['en', 86.4, '86.4% · 412 cycles'],
    ['en', 86, '86% · 412 cycles'],
    ['vi', 86.4, '86,4% · 412 lần sạc'],
  ] as const)('in %s writes a health of %s as %s', (lang, health, text) => {
    setLang(lang);
    root.render(<LatestCard latest={latest(health)} device={{} as DeviceInfo} />);
    expect(root.host().textContent).toContain(text);
  });
});
