import { translate } from '../../i18n/translate';
import type { RemoteRequest } from '../../remote/request-client';
import { QrImage } from '../../ui/qr-image';
import { CopyMessageButton } from './copy-message-button';

interface NewestRequestProps {
  request: RemoteRequest;
  copied: boolean;
  copy: () => void;
}

/** The request just made: its code large, its address as text and QR code, and the message to send. */
export function NewestRequest({ request, copied, copy }: NewestRequestProps) {
  return (
    <div className="row gap16" data-newest={request.code} style={{ flexWrap: 'wrap' }}>
      <QrImage text={request.url} size={130} />
      <div className="stack gap8 grow" style={{ minWidth: 160 }}>
        <span className="cap">
          {translate('rm.codeFor')}
          {request.note && ` · ${request.note}`}
        </span>
        <span data-code="" style={{ fontFamily: 'monospace', fontSize: 28, letterSpacing: 4, fontWeight: 800 }}>
          {request.code}
        </span>
        <span data-url="" style={{ fontSize: 13, wordBreak: 'break-all' }}>
          {request.url}
        </span>
        <div className="row">
          <CopyMessageButton copied={copied} copy={copy} icon />
        </div>
      </div>
    </div>
  );
}
