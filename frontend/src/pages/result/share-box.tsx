import { useState } from 'react';
import { formatDate, translate } from '../../i18n/translate';
import type { Report } from '../../report/report';
import { shareActive } from '../../share/share-active';
import { Icon } from '../../ui/icon';
import { QrImage } from '../../ui/qr-image';
import { useCopied } from '../../ui/use-copied';
import { ShareChannels } from './share-channels';
import { useShareLink } from './use-share-link';
import { ErrorLine } from '../../ui/display/error-line';

/** Makes a public link of the report, shows it with its QR code and hands it to a channel. */
export function ShareBox({ report, onChange }: { report: Report; onChange: (report: Report) => void }) {
  const { busy, error, link } = useShareLink(report, onChange);
  const { copied, copy: copyLink } = useCopied();
  const [note, setNote] = useState<string | null>(null);

  const channels = <ShareChannels report={report} busy={busy} link={link} setNote={setNote} />;
  const noteLine = note && <span className="cap" data-share-note="">{note}</span>;
  const share = report.share;
  if (!shareActive(report) || !share) {
    return (
      <section className="card soft stack gap12 no-print" data-share-box="new">
        {channels}
        {noteLine}
        <button type="button" className="btn primary" data-share-create="" disabled={busy} onClick={() => void link()}>
          {translate(busy ? 'share.busy' : 'share.btn')}
        </button>
        <span className="cap">{translate('share.note')}</span>
        {error && <ErrorLine data-share-error="">{translate(error)}</ErrorLine>}
      </section>
    );
  }
  const copy = () => copyLink(Promise.resolve(share.url), true);
  return (
    <section className="card stack gap12 no-print" data-share-box="ready">
      <div className="row gap8" style={{ fontWeight: 700 }}>
        <Icon name="share" size={18} />
        {translate('share.ready')}
      </div>
      {channels}
      {noteLine}
      <div className="stack gap4" style={{ alignItems: 'center' }}>
        <QrImage text={share.url} size={150} />
        <span className="cap">{translate('share.qrNote')}</span>
      </div>
      <input
        readOnly
        value={share.url}
        aria-label={translate('share.ready')}
        data-share-url=""
        onFocus={(e) => e.currentTarget.select()}
        style={{ font: 'inherit', fontSize: 13, padding: '8px 10px', border: '1px solid var(--line-2)', borderRadius: 10, background: 'var(--surface)', color: 'var(--ink)' }}
      />
      <button type="button" className="btn primary" data-share-copy="" onClick={copy}>
        {translate(copied ? 'share.copied' : 'share.copy')}
      </button>
      <span className="cap">{translate('share.until', { d: formatDate(share.expiresAt) })}</span>
    </section>
  );
}
