import { useState } from 'react';
import { translate } from '../../i18n/translate';
import { IconSquare } from '../../ui/display/icon-square';
import { PageHeader } from '../../ui/display/page-header';
import { LoadingCard } from '../../ui/display/waiting-card';
import { Icon } from '../../ui/icon';
import { DRIVE_COLOUR, DriveCard } from './drive-card';
import { useUsbDrives } from './use-usb-drives';

const TIPS = ['usb.tip1', 'usb.tip2', 'usb.tip3', 'usb.tip4'];

function NoDrives() {
  return (
    <section className="card stack gap8" style={{ alignItems: 'center', textAlign: 'center' }} data-no-drives="">
      <IconSquare name="bolt" colour={DRIVE_COLOUR} size={48} iconSize={24} />
      <span style={{ fontWeight: 700, fontSize: 18 }}>{translate('usb.none')}</span>
      <span className="cap">{translate('usb.noneSub')}</span>
    </section>
  );
}

export function UsbPage() {
  const drives = useUsbDrives();
  const [confirmMount, setConfirmMount] = useState<string | null>(null);
  const { volumes } = drives;
  const refresh = (
    <button type="button" className="btn" onClick={drives.refresh} data-refresh="">
      <Icon name="refresh" size={14} />
      {translate('ap.refresh')}
    </button>
  );
  return (
    <div className="stack gap16" data-page="usb">
      <PageHeader eyebrow={translate('usb.eyebrow')} title={translate('nav.usb')} right={refresh} />
      <div className="card soft row gap8">
        <Icon name="lock" size={14} />
        {translate('usb.safe')}
      </div>
      {volumes === null && <LoadingCard />}
      {volumes?.length === 0 && <NoDrives />}
      {volumes?.map((v) => (
        <DriveCard
          key={v.mount}
          volume={v}
          speed={drives.speeds[v.mount]}
          verification={drives.verification}
          busy={drives.busy}
          confirming={confirmMount === v.mount}
          measure={() => drives.measure(v.mount)}
          toggleConfirm={() => setConfirmMount((m) => (m === v.mount ? null : v.mount))}
          closeConfirm={() => setConfirmMount(null)}
          verify={() => {
            setConfirmMount(null);
            drives.verify(v.mount);
          }}
        />
      ))}
      <section className="card stack gap8" data-usb-tips="">
        <span style={{ fontWeight: 700 }}>{translate('usb.tipsTitle')}</span>
        {TIPS.map((key) => (
          <div key={key}>• {translate(key)}</div>
        ))}
      </section>
    </div>
  );
}
