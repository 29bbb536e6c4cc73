import { translate } from '../i18n/translate';
import type { CheckCoverage, Grade, Report } from '../report/report';
import { checkCoverage, type CoverageFacts } from '../report/check-coverage';
import { deductionText } from './deduction-text';

type SummaryInput = Pick<Report, 'score' | 'deductions'> & CoverageFacts;

/** The checks not made, named in the current language; one read in part says so. */
export const missingNames = ({ missing, partly }: Pick<CheckCoverage, 'missing' | 'partly'>): string =>
  missing.map((c) => translate(partly.includes(c) ? `cov.${c}.part` : `cov.${c}`)).join(', ');

/** The one-sentence verdict of a report, in the current language; it never calls an incomplete check clean. */
export function summaryLine(report: SummaryInput): string {
  const first = report.deductions[0];
  const issue = first ? deductionText(first) : null;
  const coverage = checkCoverage(report);
  if (coverage.missing.length > 0) {
    const names = missingNames(coverage);
    return issue ? translate('res.incompleteIssue', { missing: names, issue }) : translate('res.incomplete', { missing: names });
  }
  if (!issue) return translate('res.goodAll');
  return translate(report.score >= 75 ? 'res.goodBut' : 'res.review', { issue });
}

/** Whether the check behind a report was incomplete: its grade is then shown with a qualifier and no colour. */
export const isPartial = (report: CoverageFacts): boolean => checkCoverage(report).missing.length > 0;

/** The grade's qualifier where the check was incomplete: appended to every grade shown. */
export function gradeMark(report: CoverageFacts): string {
  return isPartial(report) ? ` (${translate('res.partial')})` : '';
}

/** The grade's colour, neutral while the check was incomplete: never the colour of a clean bill. */
export function gradeColour(report: CoverageFacts & { grade: Grade }): string {
  return isPartial(report) ? 'var(--muted)' : `var(--g${report.grade})`;
}

/** The class of a grade badge: the grade's own, or the neutral one while the check was incomplete. */
export function gradeClass(report: CoverageFacts & { grade: Grade }): string {
  return isPartial(report) ? 'na' : report.grade;
}
