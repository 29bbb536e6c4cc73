import { translate } from '../../i18n/translate';
import type { Report } from '../../report/report';
import { sellLine } from '../../report/sell-checklist';
import { resultGroups } from '../../report/result-groups';
import { ResultLine, type LineView } from './result-line';

function Group({ id, title, lines }: { id: string; title: string; lines: LineView[] }) {
  if (lines.length === 0) return null;
  return (
    <section className="list" data-group={id}>
      <div className="grp">{title}</div>
      {lines.map((line) => (
        <ResultLine key={line.key} line={line} />
      ))}
    </section>
  );
}

/** The lock, hardware and not-checked groups, and the selling checklist. */
export function ResultGroupsView({ report }: { report: Report }) {
  const groups = resultGroups(report);
  const sell = sellLine(report);
  return (
    <>
      <Group id="lock" title={translate('grp.lock')} lines={groups.lock} />
      <Group id="hw" title={translate('grp.hw')} lines={groups.hw} />
      <Group id="notChecked" title={translate('grp.notChecked')} lines={groups.notChecked} />
      {sell && <Group id="sell" title={translate('sell.grp')} lines={[sell]} />}
    </>
  );
}
