import { isWindowsDevice } from '../../bridge/device-system';
import { translate } from '../../i18n/translate';
import { isPhoneDevice } from '../../report/phone-device';
import type { Report } from '../../report/report';
import { ConnectivityPanel } from './connectivity-panel';
import { PerformancePanel } from './performance-panel';
import { ResultAlerts } from './result-alerts';
import { ResultGroupsView } from './result-groups-view';
import { ResultHeader } from './result-header';
import { SendToRequester } from './send-to-requester';
import { ShareBox } from './share-box';
import { SideActions, type ResultActions } from './side-actions';
import { SoftwarePanel } from '../software-panel';
import { useReportCopy } from './use-report-copy';
import { WarrantyPanel } from './warranty-panel';
import { WindowsPanel } from './windows-panel';

/** One report: verdict, groups, information panels, and the actions that print, share or send it. */
export function ResultPage({ report: shown, ...actions }: { report: Report } & ResultActions) {
  const { report, update, asking } = useReportCopy(shown);
  const phone = isPhoneDevice(report.device);
  const mac = report.device.platform === 'macos';
  const serial = report.device.serial_masked;
  const main = (
    <div className="stack gap16 grow" style={{ minWidth: 0 }}>
      <ResultHeader report={report} />
      <ResultAlerts report={report} />
      <ResultGroupsView report={report} />
      <WindowsPanel report={report} />
      <PerformancePanel report={report} />
      {!phone && (
        <>
          <ConnectivityPanel report={report} />
          <WarrantyPanel report={report} />
          {(report.software || asking) && <SoftwarePanel updates={report.software ?? null} mac={mac} windows={isWindowsDevice(report.device)} />}
        </>
      )}
      <span className="cap" data-saved="">
        {[translate('res.saved'), serial ? `Serial ${serial}.` : null, report.id].filter(Boolean).join(' ')}
      </span>
    </div>
  );
  const side = (
    <aside className="stack gap12 no-print" style={phone ? undefined : { width: 250, flex: 'none' }} data-side="">
      <SideActions {...actions} />
      {report.reqCode && <SendToRequester report={report} onChange={(next) => next.reqSentUrl && update({ reqSentUrl: next.reqSentUrl })} />}
      <ShareBox report={report} onChange={(next) => next.share && update({ share: next.share })} />
    </aside>
  );
  return (
    <div className={phone ? 'res-phone' : 'row gap16'} style={phone ? undefined : { alignItems: 'flex-start' }} data-report={report.id}>
      {main}
      {side}
    </div>
  );
}
