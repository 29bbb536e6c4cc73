import { describe, expect, it } from 'vitest';
import type { DeviceInfo, HardwareDetails } from '../../../src/bridge/records';
import { GraphicsPage } from '../../../src/pages/specs/graphics-page';
import { SpecsPage } from '../../../src/pages/specs/specs-page';
import { UpgradePage } from '../../../src/pages/specs/upgrade-page';
import { englishRootPerTest } from '../support/english-root';

const root = englishRootPerTest();
const q = (css: string) => root.host().querySelector(css) as HTMLElement | null;
const UNREAD = "This couldn't be read on this computer.";

const device = { platform: 'windows', model: 'PC', os_version: 'Windows 11', disks: [], battery: null } as unknown as DeviceInfo;
const noInventory: HardwareDetails = {
  sections: [], disk_health: '', disk_health_detail: '', driver_issues: [], has_camera: false, has_mic: true, has_speaker: true,
};

describe('spec pages without their data', () => {
  it.each([
    { name: 'graphics', page: (unread: boolean) => <GraphicsPage win={null} details={null} unread={{ win: unread }} /> },
    { name: 'upgrade', page: (unread: boolean) => <UpgradePage win={null} device={null} deep={null} details={null} mac={false} unread={{ win: unread }} /> },
  ])('$name: a waiting card while win_extra runs, the unread card once it answered null', ({ page }) => {
    root.render(page(false));
    expect(q('[data-waiting]')?.textContent).toBe('Reading device info…');
    expect(q('[data-unread]')).toBeNull();
    root.render(page(true));
    expect(q('[data-unread]')?.textContent).toBe(UNREAD);
    expect(q('[data-waiting]')).toBeNull();
  });

  it('specs: an inventory that could not run says so instead of "reading"', () => {
    root.render(<SpecsPage device={device} deep={null} details={noInventory} win={null} mac={false} unread={{ details: true }} />);
    expect(q('[data-unread]')?.textContent).toBe(UNREAD);
    expect(root.host().textContent).not.toContain('Reading detailed specs');
  });
});
