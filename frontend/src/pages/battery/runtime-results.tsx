import { formatDate, formatNumber, translate } from '../../i18n/translate';
import type { BatteryTestResult } from '../../report/battery-tests';
import { InfoRow } from '../../ui/display/info-row';
import { formatRuntime } from './runtime-estimate';

const OLDER_SHOWN = 3;

/** The newest stored result in full, then the next few as rows. */
export function RuntimeResults({ results }: { results: BatteryTestResult[] }) {
  const [newest, ...older] = results;
  const line = [
    translate(`bt.mode.${newest.mode}`),
    newest.watts != null ? `${formatNumber(newest.watts, 1)} W` : null,
    translate('bt.mins', { m: newest.mins }),
  ]
    .filter(Boolean)
    .join(' · ');
  return (
    <div className="stack gap4" style={{ borderTop: '1px solid var(--line)', paddingTop: 10, marginTop: 4 }} data-bt-results="">
      <div className="cap">{translate('bt.result', { d: formatDate(newest.at) })}</div>
      <b style={{ fontSize: 22 }} data-bt-full="">
        {translate('bt.full', { h: formatRuntime(newest.hours) })}
      </b>
      <div className="cap">{line}</div>
      {older.slice(0, OLDER_SHOWN).map((r, i) => (
        <InfoRow key={`${r.at}-${i}`} label={`${formatDate(r.at)} · ${translate(`bt.mode.${r.mode}`)}`} value={formatRuntime(r.hours)} />
      ))}
    </div>
  );
}
