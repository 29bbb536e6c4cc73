import type { MachineIds } from '../bridge/records';
import { translate } from '../i18n/translate';
import { Barcode } from '../ui/barcode';
import { CopyButton } from '../ui/copy-button';
import { MONO_FONT } from '../ui/mono-font';
import { idsRows } from './ids-rows';

const TITLE = { fontSize: 12, fontWeight: 700, textTransform: 'uppercase', letterSpacing: '0.06em' } as const;
const VALUE = {
  fontFamily: MONO_FONT,
  fontWeight: 700,
  fontSize: 26,
  letterSpacing: '0.04em',
  wordBreak: 'break-all',
  userSelect: 'all',
  minWidth: 0,
} as const;

/** A device's identifiers, each with a copy button, serials and IMEIs with a barcode to scan. */
export function IdsCard({ ids }: { ids: MachineIds }) {
  const rows = idsRows(ids);
  if (rows.length === 0) return null;
  return (
    <section className="card stack gap12" data-ids-card="">
      <div className="muted" style={TITLE}>{translate('stk.idsTitle')}</div>
      {rows.map((row) => (
        <div key={row.label} className="stack gap4" data-id-row={row.label}>
          <div className="row gap12" style={{ alignItems: 'center' }}>
            <span className="muted" style={{ width: 120, flex: 'none' }}>{row.label}</span>
            <span className="grow" style={VALUE} data-id-value="">{row.value}</span>
            <CopyButton text={row.value} />
          </div>
          {row.barcode && (
            <div style={{ marginLeft: 132 }}>
              <Barcode value={row.value} />
            </div>
          )}
        </div>
      ))}
    </section>
  );
}
