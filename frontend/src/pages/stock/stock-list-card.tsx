import { useState } from 'react';
import { revealFile } from '../../bridge/commands';
import { saveToDownloads } from '../../bridge/host-calls';
import { translate } from '../../i18n/translate';
import { stockCsv, stockExportName } from '../../stock/stock-csv';
import type { StockEntry } from '../../stock/stock-entry';
import { stockMatches } from '../../stock/stock-search';
import { clearStock, removeStock } from '../../stock/stock-store';
import { Icon } from '../../ui/icon';
import { pathTail } from './computer-entry';
import { StockTable } from './stock-table';

const SEARCH = {
  width: '100%', padding: '9px 12px', borderRadius: 10, border: '1px solid var(--line-2)',
  background: 'var(--surface)', color: 'inherit', font: 'inherit', fontSize: 14,
} as const;

interface StockListCardProps {
  list: StockEntry[];
  setList: (list: StockEntry[]) => void;
}

/** The whole stock list: search, CSV export, clear and the table. */
export function StockListCard({ list, setList }: StockListCardProps) {
  const [query, setQuery] = useState('');
  const [saved, setSaved] = useState<string | null>(null);
  const [saveFailed, setSaveFailed] = useState(false);
  const [armed, setArmed] = useState(false);
  const shown = list.filter((e) => stockMatches(e, query));

  const exportCsv = async () => {
    const path = await saveToDownloads(stockExportName(), stockCsv(shown));
    setSaveFailed(!path);
    setSaved(path || null);
  };
  const clear = () => {
    if (!armed) return setArmed(true);
    setList(clearStock());
    setArmed(false);
  };

  return (
    <section className="card stack gap12" data-stock-list="">
      <div className="row gap8" style={{ flexWrap: 'wrap' }}>
        <span className="grow" style={{ fontWeight: 700, fontSize: 18 }}>{translate('stk.title', { n: String(list.length) })}</span>
        <button type="button" className="btn primary" disabled={shown.length === 0} onClick={() => void exportCsv()} data-stock-export="">
          <Icon name="report" size={16} />
          {translate('stk.export')}
        </button>
        {list.length > 0 && (
          <button type="button" className="btn err-ink" onClick={clear} data-stock-clear={armed ? 'armed' : ''}>
            {translate(armed ? 'stk.clearSure' : 'stk.clear')}
          </button>
        )}
      </div>
      <span className="cap">{translate('stk.sub')}</span>
      {saved && (
        <div className="card soft row gap8" data-stock-saved="">
          <Icon name="check" size={16} />
          <span className="grow">{translate('stk.saved', { f: pathTail(saved, 1) })}</span>
          <button type="button" className="btn ghost" onClick={() => void revealFile(saved).catch(() => false)}>
            {translate('stk.reveal')}
          </button>
        </div>
      )}
      {saveFailed && (
        <div className="card warn row gap8" role="alert" data-stock-save-failed="">
          <Icon name="warn" size={16} />
          {translate('stk.saveFailed')}
        </div>
      )}
      {list.length > 0 ? (
        <input type="search" style={SEARCH} value={query} placeholder={translate('stk.search')} onChange={(e) => setQuery(e.target.value)} />
      ) : (
        <span className="muted">{translate('stk.empty')}</span>
      )}
      {shown.length > 0 && <StockTable entries={shown} onRemove={(key) => setList(removeStock(key))} />}
    </section>
  );
}
