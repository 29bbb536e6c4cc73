import { formatDate, translate } from '../../i18n/translate';
import type { Report } from '../../report/report';
import { gradeMark } from '../../score/summary-line';

export type AiMode = 'compare' | 'ask';

interface ReportChoiceProps {
  mode: AiMode;
  setMode: (mode: AiMode) => void;
  reports: Report[];
  selected: string | null;
  select: (id: string) => void;
}

const reportText = (r: Report) => `${formatDate(r.createdAt)} · ${r.grade} ${r.score}${gradeMark(r)} · ${translate(`purpose.${r.purpose}`)}`;

export function ReportChoice({ mode, setMode, reports, selected, select }: ReportChoiceProps) {
  return (
    <div className="row gap12" style={{ flexWrap: 'wrap' }}>
      <div className="tabs-pill" role="group">
        {(['compare', 'ask'] as const).map((m) => (
          <button key={m} type="button" className={m === mode ? 'on' : undefined} aria-pressed={m === mode} onClick={() => setMode(m)} data-ai-mode={m}>
            {translate(m === 'compare' ? 'ai.tabCompare' : 'ai.tabAsk')}
          </button>
        ))}
      </div>
      <label className="row gap8" style={{ marginLeft: 'auto', fontSize: 13 }}>
        {translate('ai.report')}
        <select value={selected ?? ''} onChange={(e) => select(e.target.value)} style={{ maxWidth: 320 }} data-ai-report="">
          {reports.map((r) => (
            <option key={r.id} value={r.id}>{reportText(r)}</option>
          ))}
        </select>
      </label>
    </div>
  );
}
