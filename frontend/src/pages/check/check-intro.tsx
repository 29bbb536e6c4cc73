import type { DeviceInfo } from '../../bridge/records';
import { translate } from '../../i18n/translate';
import type { Report } from '../../report/report';
import { PageHeader } from '../../ui/display/page-header';
import { Icon } from '../../ui/icon';
import { INTRO_MINUTES, INTRO_TESTS } from './flow-steps';
import { LastReportTile } from './last-report-tile';

interface CheckIntroProps {
  device: DeviceInfo | null;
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

/** The page `deep`: what a check covers and how long it takes, and the last report. */
export function CheckIntro({ device, start, last, open }: CheckIntroProps) {
  const n = { n: String(INTRO_MINUTES) };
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
              {translate(key, key === 'dc.c' ? { n: String(INTRO_TESTS) } : undefined)}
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
