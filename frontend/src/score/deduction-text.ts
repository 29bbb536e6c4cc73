import { translate } from '../i18n/translate';
import type { Deduction } from '../report/report';

/** A deduction's text in the current language; a failed part's name follows it where the report keeps the part's key. */
export function deductionText(d: Pick<Deduction, 'key' | 'vars'>): string {
  const partKey = d.vars?.partKey;
  return translate(d.key, partKey ? { ...d.vars, part: translate(partKey) } : d.vars);
}
