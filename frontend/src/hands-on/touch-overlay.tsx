import { useRef, type PointerEvent } from 'react';
import { createPortal } from 'react-dom';
import { translate } from '../i18n/translate';
import { TOUCH_CELLS, TOUCH_COLS, TOUCH_ROWS, touchCell } from './touch-cell';

interface TouchOverlayProps {
  touched: ReadonlySet<number>;
  onTouch: (cell: number) => void;
  onStop: () => void;
}

const OVERLAY = {
  position: 'fixed', inset: 0, zIndex: 50, background: '#0f172a', touchAction: 'none', userSelect: 'none',
  display: 'grid', gridTemplateColumns: `repeat(${TOUCH_COLS}, 1fr)`, gridTemplateRows: `repeat(${TOUCH_ROWS}, 1fr)`,
} as const;
const CELL = { border: '1px solid rgba(255,255,255,.12)', pointerEvents: 'none' } as const;
const STOP = {
  position: 'absolute', top: '50%', left: '50%', transform: 'translate(-50%, -50%)', color: '#fff',
  background: 'rgba(0,0,0,.6)', border: 'none', borderRadius: 12, padding: '12px 20px', fontSize: 16,
} as const;

/** The 6 x 12 grid over the whole window; a press, or a drag, lights the cells under it. */
export function TouchOverlay({ touched, onTouch, onStop }: TouchOverlayProps) {
  const area = useRef<HTMLDivElement>(null);
  const mark = (e: PointerEvent) => {
    const box = area.current?.getBoundingClientRect();
    const cell = box ? touchCell(e.clientX, e.clientY, box) : null;
    if (cell !== null) onTouch(cell);
  };
  return createPortal(
    <div
      ref={area}
      data-touch-overlay=""
      style={OVERLAY}
      onPointerDown={mark}
      onPointerMove={(e) => {
        if (e.buttons !== 0 || e.pointerType === 'touch') mark(e);
      }}
    >
      {Array.from({ length: TOUCH_CELLS }, (_, i) => (
        <span key={i} data-cell={i} data-on={touched.has(i)} style={touched.has(i) ? { ...CELL, background: '#16a34a' } : CELL} />
      ))}
      <button
        type="button"
        data-touch-stop=""
        style={STOP}
        onPointerDown={(e) => e.stopPropagation()}
        onPointerMove={(e) => e.stopPropagation()}
        onClick={onStop}
      >
        {translate('t.touch.stop', { k: touched.size, n: TOUCH_CELLS })}
      </button>
    </div>,
    document.body,
  );
}
