import { revealFile } from '../../bridge/commands';
import type { LargeFile } from '../../bridge/records';
import { formatDate, translate } from '../../i18n/translate';
import { formatBytes } from '../../ui/display/format-bytes';
import { Icon } from '../../ui/icon';
import { folderOf } from './large-files';

const CUT = { overflow: 'hidden', textOverflow: 'ellipsis', whiteSpace: 'nowrap' } as const;

/** The folder, then the modification time when the scan has one. */
export function fileSubLine(file: LargeFile): string {
  const folder = folderOf(file.path);
  return file.modified != null ? `${folder} · ${formatDate(file.modified * 1000)}` : folder;
}

export function LargeFileRow({ file }: { file: LargeFile }) {
  // Only the scan's own path is passed; the host opens nothing outside the user's folder.
  const reveal = () => void revealFile(file.path).catch(() => false);
  return (
    <div className="it" data-file={file.name}>
      <Icon name="report" size={16} className="muted" />
      <div className="stack grow">
        <span className="nm" style={CUT}>{file.name}</span>
        <span className="sub" style={CUT} data-sub="">{fileSubLine(file)}</span>
      </div>
      <span style={{ width: 80, textAlign: 'right', flex: 'none' }} data-size="">{formatBytes(file.bytes)}</span>
      <button type="button" className="btn ghost" onClick={reveal} data-reveal="">
        {translate('sto.showExplorer')}
      </button>
    </div>
  );
}
