import { translate, translateCount } from '../../i18n/translate';
import type { Report } from '../../report/report';
import { deleteReport } from '../../report/report-store';
import { useStoredReports } from '../../report/use-reports';
import { PageHeader } from '../../ui/display/page-header';
import { ReportRow } from './report-row';

/** The reports stored on this machine, newest first. */
export function ReportsPage({ open }: { open: (report: Report) => void }) {
  const reports = useStoredReports();
  return (
    <div className="stack gap16">
      <PageHeader
        eyebrow={reports.length > 0 ? translateCount('rep.count', reports.length) : undefined}
        title={translate('nav.reports')}
      />
      {reports.length === 0 ? (
        <section className="card soft" data-reports-empty="">
          {translate('rep.empty')}
        </section>
      ) : (
        <div className="stack gap8">
          {reports.map((r) => (
            <ReportRow key={r.id} report={r} open={() => open(r)} remove={() => deleteReport(r.id)} />
          ))}
        </div>
      )}
    </div>
  );
}
