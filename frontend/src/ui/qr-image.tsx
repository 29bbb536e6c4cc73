import QRCode from 'qrcode';
import { useEffect, useState } from 'react';

const FRAME = { borderRadius: 12, background: '#fff', padding: 6, display: 'block', flex: 'none' } as const;

/** A text drawn as a QR code; a mist placeholder of the same size until it is ready or when it cannot be drawn. */
export function QrImage({ text, size = 160 }: { text: string; size?: number }) {
  const [drawn, setDrawn] = useState<{ key: string; src: string } | null>(null);
  const key = `${size}:${text}`;
  useEffect(() => {
    let current = true;
    QRCode.toDataURL(text, { width: size * 2, margin: 1, errorCorrectionLevel: 'M' }).then(
      (src) => current && setDrawn({ key, src }),
      () => current && setDrawn(null),
    );
    return () => {
      current = false;
    };
  }, [text, size, key]);
  if (drawn?.key !== key) {
    return <span data-qr-placeholder="" style={{ ...FRAME, width: size, height: size, boxSizing: 'content-box', background: 'var(--mist)' }} />;
  }
  return <img src={drawn.src} alt={text} width={size} height={size} style={{ ...FRAME, boxSizing: 'content-box' }} />;
}
