import { translate } from '../i18n/translate';
import type { Deduction } from '../report/report';

/** A deduction's text in the current language; a failed part's name stays as it was scored. */
export function deductionText(d: Pick<Deduction, 'key' | 'vars'>): string {
  return translate(d.key, d.vars);
}
