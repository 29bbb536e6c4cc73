import type { CompareItem, CompareResult } from '../../assistant/ai-client';
import { translate } from '../../i18n/translate';
import { Icon } from '../../ui/icon';

const LOOK: Record<string, { icon: string; colour: string }> = {
  match: { icon: 'check', colour: 'var(--accent)' },
  mismatch: { icon: 'err', colour: 'var(--err)' },
};
const look = (verdict: string) => LOOK[verdict] ?? { icon: 'na', colour: 'var(--muted)' };

function ItemLine({ item }: { item: CompareItem }) {
  const { icon, colour } = look(item.verdict);
  const bad = item.verdict === 'mismatch';
  return (
    <li className="row gap8" data-verdict={item.verdict}
      style={{ alignItems: 'flex-start', padding: '8px 10px', borderRadius: 10, background: bad ? 'var(--err-soft)' : undefined }}>
      <span style={{ color: colour, flex: 'none', marginTop: 2 }}><Icon name={icon} size={16} /></span>
      <div className="stack grow" style={{ fontSize: 13, minWidth: 0 }}>
        <span>{item.claim}</span>
        <span className="muted">{translate('ai.measured')}: <strong>{item.measured}</strong></span>
        {item.note && <span className="cap">{item.note}</span>}
      </div>
      <strong style={{ fontSize: 13, color: colour, whiteSpace: 'nowrap' }}>{translate(`ai.v.${item.verdict}`)}</strong>
    </li>
  );
}

export function CompareResultCard({ result }: { result: CompareResult }) {
  const count = (v: string) => result.items.filter((i) => i.verdict === v).length;
  return (
    <section className="card stack gap12" data-ai-result="">
      <div className="row gap8" style={{ flexWrap: 'wrap' }}>
        <strong className="grow" style={{ fontSize: 16 }}>{result.summary}</strong>
        <span className="chip ok">{translate('ai.v.match')} {count('match')}</span>
        <span className="chip err-ink">{translate('ai.v.mismatch')} {count('mismatch')}</span>
        <span className="chip">{translate('ai.v.unverifiable')} {count('unverifiable')}</span>
      </div>
      <ul className="stack" style={{ gap: 4, margin: 0, padding: 0, listStyle: 'none' }}>
        {result.items.map((item, i) => (
          <ItemLine key={i} item={item} />
        ))}
      </ul>
      <div className="cap">{translate('ai.disclaimer')}</div>
    </section>
  );
}
