import { useContext, useState } from 'react';
import type { StorageScan } from '../../bridge/records';
import { translate } from '../../i18n/translate';
import { compactContext } from '../../ui/display/compact-context';
import { formatBytes } from '../../ui/display/format-bytes';
import { PageHeader } from '../../ui/display/page-header';
import { LargeFileRow } from './large-file-row';
import { totalBytes } from './byte-total';
import { DEFAULT_THRESHOLD_MB, shownLargeFiles, THRESHOLDS_MB, thresholdLabel } from './large-files';
import { ScanButton } from './scan-button';
import { useScanBusy } from './use-scan-busy';

interface LargeFilesPageProps {
  scan: StorageScan | null;
  setScan: (scan: StorageScan | null) => void;
}

export function LargeFilesPage({ scan, setScan }: LargeFilesPageProps) {
  const compact = useContext(compactContext);
  const [busy, setBusy] = useScanBusy();
  const [threshold, setThreshold] = useState<number>(DEFAULT_THRESHOLD_MB);
  const shown = scan ? shownLargeFiles(scan.large_files, threshold) : [];
  const eyebrow = scan ? translate('lf.eyebrow', { n: String(scan.large_files.length) }) : translate('lf.eyebrowNone');
  return (
    <div className="stack gap16">
      <PageHeader
        eyebrow={eyebrow}
        title={translate('nav.large')}
        right={compact ? undefined : <ScanButton scan={scan} setScan={setScan} busy={busy} setBusy={setBusy} />}
      />
      <div className="row gap8" style={{ flexWrap: 'wrap' }}>
        <span className="cap">{translate('lf.larger')}</span>
        <div className="tabs-pill">
          {THRESHOLDS_MB.map((mb) => (
            <button key={mb} type="button" className={mb === threshold ? 'on' : undefined} aria-pressed={mb === threshold} onClick={() => setThreshold(mb)} data-threshold={mb}>
              {thresholdLabel(mb)}
            </button>
          ))}
        </div>
        <span className="grow" />
        {scan && (
          <b className="cap" data-sum="">
            {translate('lf.sum', { n: String(shown.length), size: formatBytes(totalBytes(shown)) })}
          </b>
        )}
      </div>
      {scan ? (
        <div className="list" data-files="">
          {shown.map((file) => (
            <LargeFileRow key={file.path} file={file} />
          ))}
          {shown.length === 0 && <div className="it muted" data-none="">{translate('lf.none')}</div>}
          <div className="it cap">{translate('sto.bigNote')}</div>
        </div>
      ) : (
        <div className="card soft" data-files="none">
          {translate(!compact && busy ? 'sto.scanWait' : 'lf.scanFirst')}
        </div>
      )}
    </div>
  );
}
