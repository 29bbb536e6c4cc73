import { useEffect } from 'react';

/** While mounted, an image pasted anywhere in the window is handed to `onImage`. */
export function useImagePaste(onImage: (file: File) => void): void {
  useEffect(() => {
    const paste = (e: ClipboardEvent) => {
      const file = [...(e.clipboardData?.files ?? [])].find((f) => f.type.startsWith('image/'));
      if (file) onImage(file);
    };
    window.addEventListener('paste', paste);
    return () => window.removeEventListener('paste', paste);
  }, [onImage]);
}
