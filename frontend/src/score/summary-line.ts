import { translate } from '../i18n/translate';
import type { Report } from '../report/report';
import { deductionText } from './deduction-text';

/** The one-sentence verdict of a report, in the current language. */
export function summaryLine(report: Pick<Report, 'score' | 'deductions'>): string {
  const first = report.deductions[0];
  if (!first) return translate('res.goodAll');
  const issue = deductionText(first);
  return translate(report.score >= 75 ? 'res.goodBut' : 'res.review', { issue });
}
