import { formatDate, translate } from '../../i18n/translate';
import type { Report } from '../../report/report';
import { gradeClass, gradeMark, summaryLine } from '../../score/summary-line';
import { ConfirmButton } from '../../ui/display/confirm-button';

interface ReportRowProps {
  report: Report;
  open: () => void;
  remove: () => void;
}

/** One stored report: grade, purpose and date, score and verdict, with open and delete. */
export function ReportRow({ report, open, remove }: ReportRowProps) {
  return (
    <div className="card row gap12" data-report={report.id}>
      <span className={`grade ${gradeClass(report)}`} style={{ width: 36, height: 36, borderRadius: 10, flex: 'none' }}>
        <span className="L" style={{ fontSize: 17 }}>{report.grade}</span>
      </span>
      <div className="stack grow">
        <span style={{ fontWeight: 700 }}>
          {translate(`purpose.${report.purpose}`)} · {formatDate(report.createdAt)}
        </span>
        <span className="cap">
          {report.score}/100{gradeMark(report)} · {summaryLine(report)} · {report.device?.model}
        </span>
      </div>
      <button type="button" className="btn" onClick={open}>
        {translate('rep.open')}
      </button>
      <ConfirmButton label={translate('rep.delete')} confirm={translate('rep.deleteAsk')} action={remove} icon="trash" iconOnly />
    </div>
  );
}
