import type { StorageScan } from '../../bridge/records';
import { translate } from '../../i18n/translate';
import { formatBytes } from '../../ui/display/format-bytes';
import { categoryColour, segmentPct, shownCategories } from './storage-categories';

const SQUARE = { width: 12, height: 12, borderRadius: 3, flex: 'none' } as const;
const LINE = { minHeight: 32 } as const;

function NotScanned({ busy }: { busy: boolean }) {
  return (
    <div className="row gap16" data-usage="none">
      <div
        className="stack"
        style={{ width: 110, height: 110, border: '10px solid var(--line)', borderRadius: '50%', alignItems: 'center', justifyContent: 'center', flex: 'none' }}
      >
        <b style={{ fontSize: 22 }}>{busy ? '…' : '—'}</b>
        <span className="cap">GB</span>
      </div>
      <div className="stack gap4">
        <b style={{ fontSize: 18 }}>{translate('sto.scanHead')}</b>
        <span className="cap">{translate(busy ? 'sto.scanWait' : 'sto.scanNote')}</span>
      </div>
    </div>
  );
}

function Usage({ scan }: { scan: StorageScan }) {
  const shown = shownCategories(scan);
  return (
    <div className="stack gap12" data-usage="scan">
      <div className="row" style={{ height: 26, borderRadius: 999, background: 'var(--line)', overflow: 'hidden' }}>
        {shown.map((c) => (
          <span
            key={c.id}
            title={translate(`sto.cat.${c.id}`)}
            data-segment={c.id}
            style={{ height: '100%', flex: 'none', width: `${segmentPct(c.bytes, scan.total_bytes)}%`, background: categoryColour(c.id), transition: 'width .8s ease' }}
          />
        ))}
      </div>
      <div className="stack">
        {shown.map((c) => (
          <div key={c.id} className="row gap8" style={LINE} data-category={c.id}>
            <span style={{ ...SQUARE, background: categoryColour(c.id) }} />
            <span className="grow">{translate(`sto.cat.${c.id}`)}</span>
            <b data-size="">{`${c.partial ? '≥ ' : ''}${formatBytes(c.bytes)}`}</b>
          </div>
        ))}
        <div className="row gap8" style={LINE} data-category="free">
          <span style={{ ...SQUARE, background: 'var(--line)' }} />
          <span className="grow">{translate('sto.cat.free')}</span>
          <b data-size="">{formatBytes(scan.free_bytes)}</b>
        </div>
      </div>
    </div>
  );
}

export function UsageCard({ scan, busy }: { scan: StorageScan | null; busy: boolean }) {
  return <section className="card">{scan ? <Usage scan={scan} /> : <NotScanned busy={busy} />}</section>;
}
