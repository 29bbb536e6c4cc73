import { translate } from '../../i18n/translate';
import type { Report } from '../../report/report';
import { summaryLine } from '../../score/summary-line';
import { PageHeader } from '../../ui/display/page-header';

/** The stored report's grade, score and verdict, shown where the result page will be. */
export function ReportScoreLine({ report }: { report: Report }) {
  return (
    <div className="stack gap16">
      <PageHeader eyebrow={translate(`purpose.${report.purpose}`)} title={translate('nav.result')} />
      <section className="card row gap16" data-report={report.id}>
        <span className={`grade ${report.grade}`} style={{ width: 72, height: 72, flex: 'none' }}>
          <span className="L" style={{ fontSize: 34 }}>{report.grade}</span>
          <span className="S" data-score="">{report.score}</span>
        </span>
        <div className="stack">
          <span style={{ fontWeight: 700 }}>{summaryLine(report)}</span>
          <span className="cap">{translate('res.saved')}</span>
        </div>
      </section>
    </div>
  );
}
