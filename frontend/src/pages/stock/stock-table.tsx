import { translate } from '../../i18n/translate';
import { stockTimeText } from '../../stock/stock-csv';
import type { StockEntry } from '../../stock/stock-entry';
import { MONO_FONT } from '../../ui/mono-font';

const MONO = { fontFamily: MONO_FONT, fontSize: 13, overflowWrap: 'anywhere' } as const;
const CELL = { padding: '8px 6px', borderTop: '1px solid var(--line)', verticalAlign: 'top', textAlign: 'left' } as const;
const HEAD = { ...CELL, borderTop: 'none', fontSize: 12, fontWeight: 700, color: 'var(--muted)' } as const;

export function StockTable({ entries, onRemove }: { entries: StockEntry[]; onRemove: (key: string) => void }) {
  return (
    <div style={{ overflowX: 'auto' }}>
      <table style={{ width: '100%', borderCollapse: 'collapse', fontSize: 14 }} data-stock-table="">
        <thead>
          <tr>
            {[translate('stk.colModel'), 'Serial', 'IMEI', 'MAC Wi-Fi', translate('stk.colTime'), ''].map((title, i) => (
              <th key={i} style={HEAD}>{title}</th>
            ))}
          </tr>
        </thead>
        <tbody>
          {entries.map((e) => (
            <tr key={e.key} data-stock-row={e.key}>
              <td style={CELL}>
                <div style={{ fontWeight: 600 }}>{e.model}</div>
                {e.ids.model_number && <div className="muted" style={MONO}>{e.ids.model_number}</div>}
              </td>
              <td style={{ ...CELL, ...MONO }}>{e.ids.serial}</td>
              <td style={{ ...CELL, ...MONO }}>{e.ids.imei.join(' / ')}</td>
              <td style={{ ...CELL, ...MONO }}>{e.ids.wifi_mac}</td>
              <td className="muted" style={{ ...CELL, whiteSpace: 'nowrap' }}>{stockTimeText(e.at)}</td>
              <td style={CELL}>
                <button type="button" className="btn ghost" style={{ minHeight: 28, fontSize: 12 }} onClick={() => onRemove(e.key)}>
                  {translate('stk.remove')}
                </button>
              </td>
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
