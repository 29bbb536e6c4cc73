import { translate } from '../../i18n/translate';
import type { Report } from '../../report/report';
import { gradeColour, gradeMark } from '../../score/summary-line';
import { agoText, unixSeconds } from '../../ui/display/ago-text';
import { RingGauge } from '../../ui/display/ring-gauge';
import { Icon } from '../../ui/icon';

/** The newest stored report; opens it on a click or Enter. */
export function LastReportTile({ report, open }: { report: Report; open: (report: Report) => void }) {
  const colour = gradeColour(report);
  return (
    <div
      className="card row gap16"
      role="button"
      tabIndex={0}
      style={{ cursor: 'pointer' }}
      data-last-report={report.id}
      onClick={() => open(report)}
      onKeyDown={(e) => {
        if (e.key === 'Enter') open(report);
      }}
    >
      <RingGauge value={report.score} size={56} stroke={6} colour={colour}>
        <span style={{ fontSize: 18, fontWeight: 700, color: colour }}>{report.grade}</span>
      </RingGauge>
      <div className="stack grow">
        <span style={{ fontWeight: 700 }}>{translate('dc.last', { s: String(report.score) })}{gradeMark(report)}</span>
        <span className="cap">
          {translate(`purpose.${report.purpose}`)} · {agoText(unixSeconds(report.createdAt))}
        </span>
      </div>
      <Icon name="chev" size={18} />
    </div>
  );
}
