import type { DeviceInfo, HardwareDetails } from '../../bridge/records';
import { translate } from '../../i18n/translate';
import type { Report } from '../../report/report';
import { PageHeader } from '../../ui/display/page-header';
import { Icon } from '../../ui/icon';
import { FALLBACK_DETAILS, testList } from './flow-readings';
import { introMinutes } from './flow-steps';
import { LastReportTile } from './last-report-tile';

interface CheckIntroProps {
  device: DeviceInfo | null;
  details: HardwareDetails | null;
  mac: boolean;
  mobile: boolean;
  start: (purpose: string, reqCode?: string | null) => void;
  /** This computer's newest stored report. */
  last: Report | null;
  open: (report: Report) => void;
}

const LINES = [
  ['dc.a', 'check'],
  ['dc.b', 'gauge'],
  ['dc.c', 'keyboard'],
  ['dc.d', 'sell'],
] as const;

function testsLine(tests: string[]): string {
  const n = String(tests.length);
  if (tests.length === 6) return translate('dc.c', { n });
  return translate('dc.cSome', { n, list: tests.map((id) => translate(`t.${id}`)).join(' · ') });
}

/** The page `deep`: what a check covers and how long it takes, and the last report. */
export function CheckIntro({ device, details, start, last, open }: CheckIntroProps) {
  // The tests the check will run, chosen as the check chooses them (all six when the inventory is missing).
  const tests = testList(details ?? FALLBACK_DETAILS);
  const n = { n: String(introMinutes(tests.length)) };
  return (
    <div className="stack gap16">
      <PageHeader eyebrow={translate('dc.eyebrow', n)} title={translate('nav.deep')} />
      <section className="card">
        <div style={{ fontWeight: 700, fontSize: 16 }}>{translate('dc.what')}</div>
        <ul className="pp-list">
          {LINES.map(([key, icon]) => (
            <li key={key}>
              <span className="pico">
                <Icon name={icon} size={16} />
              </span>
              {key === 'dc.c' ? testsLine(tests) : translate(key)}
            </li>
          ))}
        </ul>
        <div className="cap" style={{ marginBottom: 12 }}>{translate('pp.readOnlyPc')}</div>
        <button type="button" className="btn primary lg" disabled={!device} data-start-check="" onClick={() => start('deep')}>
          <Icon name="check" size={18} />
          {translate('dc.start', n)}
        </button>
      </section>
      {last && <LastReportTile report={last} open={open} />}
    </div>
  );
}
