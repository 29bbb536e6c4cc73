import { translate } from '../i18n/translate';
import type { Report } from '../report/report';

const MINUS = '\u2212';

/** The deductions in one line, in their stored order, each with the points it cost. */
export function deductionLine(report: Pick<Report, 'deductions'>): string {
  if (report.deductions.length === 0) return translate('res.noDeduct');
  const parts = report.deductions.map((d) => `${translate(d.key, d.vars)} (${MINUS}${d.points})`);
  return `${translate('res.deduct')}: ${parts.join(', ')}`;
}
