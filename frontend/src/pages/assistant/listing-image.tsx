import { useCallback, useRef } from 'react';
import type { JpegImage } from '../../assistant/ai-client';
import { shrinkImage } from '../../assistant/shrink-image';
import { translate } from '../../i18n/translate';
import { Icon } from '../../ui/icon';
import { useImagePaste } from './use-image-paste';

interface ListingImageProps {
  image: JpegImage | null;
  setImage: (image: JpegImage | null) => void;
}

/** The listing's screenshot: chosen, pasted or removed; a picture that cannot be decoded is not attached. */
export function ListingImage({ image, setImage }: ListingImageProps) {
  const chooser = useRef<HTMLInputElement>(null);
  const take = useCallback(
    (file: File) => {
      shrinkImage(file).then(setImage, () => undefined);
    },
    [setImage],
  );
  useImagePaste(take);
  return (
    <>
      <input ref={chooser} type="file" accept="image/*" hidden data-ai-file=""
        onChange={(e) => {
          const file = e.target.files?.[0];
          if (file) take(file);
          e.target.value = '';
        }} />
      <button type="button" className="btn" onClick={() => chooser.current?.click()}>
        <Icon name="camera" size={16} />
        {translate(image ? 'ai.imgChange' : 'ai.imgAdd')}
      </button>
      {image && (
        <span className="row gap8" data-ai-image="">
          <img src={`data:${image.type};base64,${image.data}`} alt="" style={{ height: 40, borderRadius: 6 }} />
          <span className="cap">{translate('ai.imgReady')}</span>
          <button type="button" className="btn ghost" aria-label="×" onClick={() => setImage(null)}>×</button>
        </span>
      )}
    </>
  );
}
