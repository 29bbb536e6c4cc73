import { translate } from '../../i18n/translate';
import type { ManualResult } from '../../report/report';

const CHIPS: Readonly<Record<ManualResult, [string, string]>> = {
  pass: ['ok', 'st.pass'],
  fail: ['err', 'st.fail'],
  skip: ['na', 'st.skipped'],
  absent: ['na', 'st.absent'],
  none: ['ok', 't.parts.none'],
};

export function ResultChip({ result }: { result: ManualResult }) {
  const [tone, key] = CHIPS[result];
  return (
    <span className={`chip st ${tone}`} data-result={result}>
      {translate(key)}
    </span>
  );
}
