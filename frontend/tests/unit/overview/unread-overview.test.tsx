import { describe, expect, it, vi } from 'vitest';
import { OverviewPage } from '../../../src/pages/overview/overview-page';
import type { Unread } from '../../../src/pages/page-props';
import { englishRootPerTest } from '../support/english-root';

const root = englishRootPerTest();
const q = (css: string) => root.host().querySelector(css) as HTMLElement | null;
const bigs = () => ['cpu', 'ram', 'battery', 'disk', 'gpu'].map((id) => q(`[data-card="${id}"] .bignum`)?.textContent);

function show(unread: Unread) {
  root.render(
    <OverviewPage device={null} deep={null} details={null} checks={[]} win={null} crashes={null} last={null} mac={false}
      nav={vi.fn()} open={vi.fn()} unread={unread} />,
  );
}

describe('overview without the computer\'s summary', () => {
  it('waits while the summary is read', () => {
    show({});
    expect(q('[data-card="verdict"] h2')?.textContent).toBe('Reading device info…');
    expect(q('[data-unread-verdict]')).toBeNull();
    expect(bigs()).toEqual(['…', '…', '…', '…', '…']);
  });

  it('says it could not be read once device_info answered without data, and calls nothing fine', () => {
    show({ device: true, details: true });
    expect(q('[data-card="verdict"] h2')?.textContent).toBe("This couldn't be read on this computer.");
    expect(q('[data-unread-verdict]')).not.toBeNull();
    expect(root.host().textContent).not.toContain('Nothing to flag');
    expect(bigs()).toEqual(['–', '–', '–', '–', '–']);
  });
});
