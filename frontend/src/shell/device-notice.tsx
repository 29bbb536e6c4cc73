import type { CableDevice } from '../bridge/records';
import { translate } from '../i18n/translate';
import type { PageId } from '../pages/page-id';
import { Icon } from '../ui/icon';

interface DeviceNoticeProps {
  device: CableDevice;
  onView: (page: PageId) => void;
  onClose: () => void;
}

export function DeviceNotice({ device, onView, onClose }: DeviceNoticeProps) {
  const headset = device.kind === 'vr';
  return (
    <div
      role="status"
      className="card floating row gap12 no-print fade-in"
      data-testid="device-notice"
      style={{ position: 'fixed', right: 20, bottom: 20, zIndex: 40, maxWidth: 380 }}
    >
      <span className="pico">
        <Icon name={headset ? 'vr' : 'phone'} size={16} />
      </span>
      <span className="grow">{translate('plug.new', { name: device.name })}</span>
      <button type="button" className="btn primary" onClick={() => onView(headset ? 'vrdev' : 'iosdev')}>
        {translate('plug.view')}
      </button>
      <button type="button" className="btn ghost" aria-label={translate('plug.close')} onClick={onClose}>
        <Icon name="x" size={16} />
      </button>
    </div>
  );
}
