import { useLayoutEffect } from 'react';
import { createPortal } from 'react-dom';
import { translate } from '../i18n/translate';

export const DISPLAY_COLOURS = ['#ffffff', '#000000', '#ff0000', '#00ff00', '#0000ff'];

// Evaluated once, when the front end loads.
const COARSE = typeof matchMedia === 'function' && matchMedia('(pointer: coarse)').matches;

interface ColourOverlayProps {
  index: number;
  onNext: () => void;
  onEnd: () => void;
}

/** One colour over the whole window; a click or a key shows the next, Escape ends. */
export function ColourOverlay({ index, onNext, onEnd }: ColourOverlayProps) {
  // Attached in the commit itself: a key pressed the moment the colour shows must not be lost.
  useLayoutEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      e.preventDefault();
      if (e.key === 'Escape') onEnd();
      else onNext();
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [onNext, onEnd]);
  const hint = translate('t.display.hint', { i: String(index + 1), n: String(DISPLAY_COLOURS.length) });
  return createPortal(
    <div
      data-colour-overlay={index + 1}
      onClick={onNext}
      style={{ position: 'fixed', inset: 0, zIndex: 50, cursor: 'pointer', background: DISPLAY_COLOURS[index] }}
    >
      <span
        style={{
          position: 'absolute', bottom: 24, left: '50%', transform: 'translateX(-50%)', color: '#fff', fontSize: 13,
          background: 'rgba(0,0,0,.55)', padding: '6px 12px', borderRadius: 8, whiteSpace: 'nowrap',
        }}
      >
        {COARSE ? hint : `${hint} · Esc`}
      </span>
    </div>,
    document.body,
  );
}
