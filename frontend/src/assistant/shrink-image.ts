import type { JpegImage } from './ai-client';

const LONG_SIDE = 1400;
const QUALITY = 0.82;

/** A picture never leaves the machine at full size: at most 1,400 px on its longer side, as JPEG. */
export async function shrinkImage(file: Blob): Promise<JpegImage> {
  const bitmap = await createImageBitmap(file);
  try {
    const scale = Math.min(1, LONG_SIDE / Math.max(bitmap.width, bitmap.height));
    const canvas = document.createElement('canvas');
    canvas.width = Math.round(bitmap.width * scale);
    canvas.height = Math.round(bitmap.height * scale);
    const context = canvas.getContext('2d');
    if (!context) throw new Error('no canvas');
    context.drawImage(bitmap, 0, 0, canvas.width, canvas.height);
    const address = canvas.toDataURL('image/jpeg', QUALITY);
    return { data: address.slice(address.indexOf(',') + 1), type: 'image/jpeg' };
  } finally {
    bitmap.close();
  }
}
