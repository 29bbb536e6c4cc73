import QRCode from 'qrcode';
import { useEffect, useState } from 'react';

interface QrImageProps {
  text: string;
  size?: number;
}

/** The text as a QR code, drawn at twice its size for sharp pixels; a mist square until it is ready. */
export function QrImage({ text, size = 160 }: QrImageProps) {
  const [drawn, setDrawn] = useState<{ key: string; src: string } | null>(null);
  const key = `${size}:${text}`;

  useEffect(() => {
    let live = true;
    QRCode.toDataURL(text, { width: size * 2, margin: 1, errorCorrectionLevel: 'M' }).then(
      (src) => live && setDrawn({ key, src }),
      () => live && setDrawn(null),
    );
    return () => {
      live = false;
    };
  }, [text, size, key]);

  const box = { width: size, height: size, borderRadius: 12, flex: 'none' as const };
  if (drawn?.key !== key) return <span data-qr-pending="" style={{ ...box, display: 'block', background: 'var(--mist)' }} />;
  return (
    <img src={drawn.src} alt={text} width={size} height={size} style={{ ...box, background: '#fff', padding: 6, boxSizing: 'content-box' }} />
  );
}
