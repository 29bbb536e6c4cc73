import type { Report } from '../../report/report';
import { translate } from '../../i18n/translate';
import { gradeColour, isPartial, summaryLine } from '../../score/summary-line';
import { reportSubtitle, scoreNote } from '../../share/render-report';
import { RingGauge } from '../../ui/display/ring-gauge';

/** The grade ring, the verdict and how the score came about. */
export function ResultHeader({ report }: { report: Report }) {
  const colour = gradeColour(report);
  const partial = isPartial(report);
  return (
    <header className="row gap16" data-result-head="" data-grade-tone={partial ? 'na' : report.grade}>
      <RingGauge value={report.score} size={96} stroke={9} colour={colour}>
        <span className="stack" style={{ alignItems: 'center', color: colour }}>
          <span style={{ fontSize: 38, fontWeight: 800, lineHeight: 1 }}>{report.grade}</span>
          <span style={{ fontSize: 12, fontWeight: 700 }}>
            <span data-score="">{report.score}</span>/100
          </span>
          {partial && <span style={{ fontSize: 10, fontWeight: 700 }} data-partial="">{translate('res.partial')}</span>}
        </span>
      </RingGauge>
      <div className="stack gap4 grow">
        <h1 className="h1" style={{ fontSize: 24 }}>{summaryLine(report)}</h1>
        <span className="cap">{reportSubtitle(report)}</span>
        <span className="cap" data-score-note="">{scoreNote(report)}</span>
      </div>
    </header>
  );
}
