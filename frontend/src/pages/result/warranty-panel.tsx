import { openUrl } from '../../bridge/host-calls';
import { translate } from '../../i18n/translate';
import type { Report } from '../../report/report';
import { Icon } from '../../ui/icon';
import { insightsFor, type Insight } from '../insights';
import { warrantyLink } from '../warranty-link';
import { Panel, PanelLine } from '../panel-parts';

const ICON: Record<Insight['tone'], string> = { warn: 'warn', ok: 'check', info: 'info' };
const COLOUR: Record<Insight['tone'], string> = { warn: 'var(--warn)', ok: 'var(--accent)', info: 'var(--info)' };

/** Unscored hints about the computer and the maker's warranty page. */
export function WarrantyPanel({ report }: { report: Report }) {
  const mac = report.device.platform === 'macos';
  const insights = insightsFor(report.device, report.details, report.deep ?? null);
  const link = warrantyLink(report.deep?.vendor, mac);
  if (insights.length === 0 && !link) return null;
  return (
    <Panel id="insights" title={translate('ins.title')}>
      {insights.map((insight) => (
        <PanelLine key={insight.key} icon={ICON[insight.tone]} colour={COLOUR[insight.tone]} warn={insight.tone === 'warn'} data-insight={insight.key}>
          <span>{translate(insight.key, insight.vars)}</span>
        </PanelLine>
      ))}
      {link && (
        <div className="row gap8 no-print" data-warranty="" style={{ fontSize: 13 }}>
          <Icon name="shield" size={18} />
          <span className="grow">{translate(mac ? 'ins.warrantyMac' : 'ins.warranty')}</span>
          <button type="button" className="btn" style={{ minHeight: 34 }} onClick={() => void openUrl(link)}>
            {translate('ins.warrantyBtn')}
          </button>
        </div>
      )}
    </Panel>
  );
}
