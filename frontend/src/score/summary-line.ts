import { translate } from '../i18n/translate';
import type { Report } from '../report/report';
import { reportCoverage, type AutoCheck } from '../report/check-coverage';
import { deductionText } from './deduction-text';

type SummaryInput = Pick<Report, 'score' | 'deductions'> & Parameters<typeof reportCoverage>[0];

/** The checks not made, named in the current language. */
export const missingNames = (missing: AutoCheck[]): string => missing.map((c) => translate(`cov.${c}`)).join(', ');

/** The one-sentence verdict of a report, in the current language; it never calls an incomplete check clean. */
export function summaryLine(report: SummaryInput): string {
  const first = report.deductions[0];
  const issue = first ? deductionText(first) : null;
  const { missing } = reportCoverage(report);
  if (missing.length > 0) {
    const names = missingNames(missing);
    return issue ? translate('res.incompleteIssue', { missing: names, issue }) : translate('res.incomplete', { missing: names });
  }
  if (!issue) return translate('res.goodAll');
  return translate(report.score >= 75 ? 'res.goodBut' : 'res.review', { issue });
}

/** The grade's qualifier where the check was incomplete: appended to every grade shown. */
export function gradeMark(report: Parameters<typeof reportCoverage>[0]): string {
  return reportCoverage(report).missing.length > 0 ? ` (${translate('res.partial')})` : '';
}
