import { translate } from '../i18n/translate';
import type { Report } from '../report/report';
import { deductionText } from '../score/deduction-text';

const MINUS = '\u2212';

/** The deductions in one line, in their stored order, each with the points it cost. */
export function deductionLine(report: Pick<Report, 'deductions'>): string {
  if (report.deductions.length === 0) return translate('res.noDeduct');
  const parts = report.deductions.map((d) => `${deductionText(d)} (${MINUS}${d.points})`);
  return `${translate('res.deduct')}: ${parts.join(', ')}`;
}
