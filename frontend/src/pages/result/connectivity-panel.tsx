import { translate } from '../../i18n/translate';
import type { Report } from '../../report/report';
import { connectivityLines } from './connectivity-lines';
import { Panel, PanelRow } from '../panel-parts';

export function ConnectivityPanel({ report }: { report: Report }) {
  if (!report.deep) return null;
  return (
    <Panel id="conn" title={translate('conn.block')}>
      {connectivityLines(report.deep).map(([label, text]) => (
        <PanelRow key={label} label={label} value={text} />
      ))}
    </Panel>
  );
}
