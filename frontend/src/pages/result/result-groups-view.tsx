import { translate } from '../../i18n/translate';
import type { Report } from '../../report/report';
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

function sellLine(sell: NonNullable<Report['sell']>): LineView {
  const done = sell.done.length >= sell.total;
  const name = translate('sell.doneOf', { d: String(sell.done.length), n: String(sell.total) });
  return { key: 'sell', name, tone: done ? 'ok' : 'na', icon: done ? 'check' : 'na', text: '' };
}

/** The lock, hardware and not-checked groups, and an older report's selling checklist. */
export function ResultGroupsView({ report }: { report: Report }) {
  const groups = resultGroups(report);
  return (
    <>
      <Group id="lock" title={translate('grp.lock')} lines={groups.lock} />
      <Group id="hw" title={translate('grp.hw')} lines={groups.hw} />
      <Group id="notChecked" title={translate('grp.notChecked')} lines={groups.notChecked} />
      {report.sell && <Group id="sell" title={translate('sell.grp')} lines={[sellLine(report.sell)]} />}
    </>
  );
}
