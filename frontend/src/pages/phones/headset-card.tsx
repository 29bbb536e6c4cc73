import type { HeadsetController } from '../../bridge/records';
import { formatNumber, translate } from '../../i18n/translate';
import { Barcode } from '../../ui/barcode';
import { CopyButton } from '../../ui/copy-button';
import { MONO_FONT } from '../../ui/mono-font';

const TITLE = { fontSize: 12, fontWeight: 700, textTransform: 'uppercase', letterSpacing: '0.06em' } as const;
const SERIAL = { fontFamily: MONO_FONT, fontWeight: 700, fontSize: 22, letterSpacing: '0.04em', wordBreak: 'break-all', userSelect: 'all', minWidth: 0 } as const;

function caption(c: HeadsetController): string {
  const parts: string[] = [];
  if (c.battery_pct != null) parts.push(`${translate('item.battery')} ${formatNumber(c.battery_pct)}%${c.connected ? '' : ` (${translate('vr.off')})`}`);
  if (c.firmware) parts.push(`${translate('vr.fw')} ${c.firmware}`);
  return parts.join(' · ');
}

export function HeadsetCard({ list }: { list: HeadsetController[] }) {
  return (
    <section className="card soft stack gap12" data-headset="">
      <div className="muted" style={TITLE}>{translate('vr.controllers')}</div>
      {list.map((c) => (
        <div key={c.serial || c.side} className="stack gap4" data-controller={c.side}>
          <div className="row gap12">
            <span className="muted" style={{ width: 120, flex: 'none' }}>{translate(c.side === 'left' ? 'vr.left' : 'vr.right')}</span>
            <span className="grow" style={SERIAL}>{c.serial}</span>
            {c.serial && <CopyButton text={c.serial} />}
          </div>
          <div className="cap" style={{ marginLeft: 132 }}>{caption(c)}</div>
          {c.serial && <div style={{ marginLeft: 132 }}><Barcode value={c.serial} /></div>}
        </div>
      ))}
    </section>
  );
}
