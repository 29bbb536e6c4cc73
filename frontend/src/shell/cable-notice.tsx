import type { CableDevice } from '../bridge/records';
import type { PageId } from '../pages/page-id';
import { DeviceNotice } from './device-notice';

interface CableNoticeProps {
  cable: { notice: CableDevice | null; clear: () => void };
  nav: (page: PageId) => void;
}

/** The notice for a device just plugged in; viewing it opens its page. */
export function CableNotice({ cable, nav }: CableNoticeProps) {
  if (!cable.notice) return null;
  const view = (page: PageId) => {
    cable.clear();
    nav(page);
  };
  return <DeviceNotice device={cable.notice} onClose={cable.clear} onView={view} />;
}
