import type { WinExtra } from '../../bridge/records';
import { translate } from '../../i18n/translate';
import { IconSquare } from '../../ui/display/icon-square';
import { usedSigns } from './used-signs';

export function UsedSignsCard({ win }: { win: WinExtra }) {
  return (
    <section className="card" data-used="">
      <div className="row gap12" style={{ marginBottom: 8 }}>
        <IconSquare name="clock" colour="#ea580c" size={36} iconSize={18} radius={10} />
        <div className="stack">
          <span style={{ fontWeight: 700 }}>{translate('lw.usedTitle')}</span>
          <span className="cap">{translate('lw.usedSub')}</span>
        </div>
      </div>
      {usedSigns(win).map((row) => (
        <div key={row.key} className="row gap12" style={{ fontSize: 13, minHeight: 32, borderTop: '1px solid var(--line)', padding: '6px 0', alignItems: 'baseline' }} data-sign={row.key} data-warns={row.warns}>
          <span className="muted" style={{ width: 150, flex: 'none' }}>{row.label}</span>
          <div className="stack">
            <span style={{ fontWeight: 700, color: row.warns ? 'var(--warn)' : undefined }}>{row.value}</span>
            {row.caption && <span className="muted" style={{ fontSize: 12 }}>{row.caption}</span>}
          </div>
        </div>
      ))}
    </section>
  );
}
