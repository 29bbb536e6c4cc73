import { usbVerifyCancel } from '../../bridge/commands';
import type { VerifyStatus } from '../../bridge/records';
import { formatNumber, translate } from '../../i18n/translate';
import { BarMeter } from '../../ui/display/bar-meter';
import { formatBytes } from '../../ui/display/format-bytes';
import { IconSquare } from '../../ui/display/icon-square';
import { verifyOutcome, verifyProgress } from './verify-figures';
import { ErrorLine } from '../../ui/display/error-line';

const FAKE_COLOUR = '#dc2626';
const REAL_COLOUR = '#16a34a';
const RULE = { borderTop: '1px solid var(--line)', paddingTop: 12 } as const;

const mbs = (v: number | null) => `${formatNumber(v ?? 0)} MB/s`;
const speedsLine = (s: VerifyStatus) =>
  `${translate('perf.diskWrite')} ${mbs(s.write_mbs)} · ${translate('perf.diskRead')} ${mbs(s.read_mbs)}`;

function progressCaption(s: VerifyStatus): string {
  const [done, todo] = s.phase === 'write' ? [s.written_bytes, s.target_bytes] : [s.verified_bytes + s.bad_bytes, s.written_bytes];
  let text = `${formatBytes(done)} / ${formatBytes(todo)}`;
  if (s.write_mbs) text += ` · ${translate('perf.diskWrite')} ${mbs(s.write_mbs)}`;
  if (s.read_mbs) text += ` · ${translate('perf.diskRead')} ${mbs(s.read_mbs)}`;
  return text;
}

function Running({ status }: { status: VerifyStatus }) {
  return (
    <>
      <div className="row gap8">
        <span className="scan-dot" />
        <span className="grow">{translate(status.phase === 'write' ? 'usb.writing' : 'usb.reading')}</span>
        <button type="button" className="btn ghost" onClick={() => void usbVerifyCancel().catch(() => undefined)}>
          {translate('pro.cancel')}
        </button>
      </div>
      <BarMeter value={verifyProgress(status)} height={10} />
      <span className="cap" data-progress="">{progressCaption(status)}</span>
    </>
  );
}

export function UsbVerifyCard({ status }: { status: VerifyStatus }) {
  const outcome = verifyOutcome(status);
  const verdict = outcome.kind === 'fake' || outcome.kind === 'real';
  return (
    <div className="stack gap8" style={RULE} data-verify-card={outcome.kind}>
      {outcome.kind === 'running' && <Running status={status} />}
      {outcome.kind === 'cancelled' && <span className="cap">{translate('usb.cancelled')}</span>}
      {outcome.kind === 'failed' && <ErrorLine>{translate(outcome.key)}</ErrorLine>}
      {verdict && (
        <div className="row gap12">
          <IconSquare name={outcome.kind === 'fake' ? 'warn' : 'check'} colour={outcome.kind === 'fake' ? FAKE_COLOUR : REAL_COLOUR} size={40} iconSize={20} />
          <div className="stack">
            <span style={{ fontWeight: 700, fontSize: 17, color: outcome.kind === 'fake' ? 'var(--err)' : 'var(--accent)' }} data-verdict="">
              {translate(outcome.kind === 'fake' ? 'usb.fake' : 'usb.real')}
            </span>
            <span>
              {outcome.kind === 'fake'
                ? translate('usb.fakeSub', { real: formatBytes(outcome.real), bad: formatBytes(outcome.bad) })
                : translate('usb.realSub', { n: formatBytes(outcome.verified) })}
            </span>
            <span className="cap">{speedsLine(status)}</span>
          </div>
        </div>
      )}
    </div>
  );
}
