import { translate } from '../../i18n/translate';
import type { Report } from '../../report/report';
import { Panel, PanelRow } from '../panel-parts';
import { windowsRows } from './windows-rows';

export function WindowsPanel({ report }: { report: Report }) {
  if (!report.win) return null;
  return (
    <Panel id="windows" title={translate('res.winBlock')}>
      {windowsRows(report.win).map((row) => (
        <PanelRow key={row.label} label={row.label} value={row.value} warn={row.warn} />
      ))}
    </Panel>
  );
}
