import { useState } from 'react';
import { translate } from '../i18n/translate';
import { Icon } from '../ui/icon';
import { TOUCH_CELLS } from './touch-cell';
import { TouchOverlay } from './touch-overlay';
import { TestFooter } from './test-footer';
import type { TestProps } from './test-ids';
import { TestTitle } from './test-title';

export function TouchTest({ onDone }: TestProps) {
  const [touched, setTouched] = useState<ReadonlySet<number>>(new Set());
  const [running, setRunning] = useState(false);
  const touch = (cell: number) => setTouched((t) => (t.has(cell) ? t : new Set(t).add(cell)));
  const k = touched.size;
  // The run ends by itself once every cell is lit.
  const active = running && k < TOUCH_CELLS;
  return (
    <div>
      <TestTitle id="touch" />
      <button
        type="button"
        className="btn primary lg"
        onClick={() => {
          setTouched(new Set());
          setRunning(true);
        }}
      >
        <Icon name="pointer" size={18} />
        {translate(k ? 't.touch.again' : 't.touch.start')}
      </button>
      {!active && k > 0 && (
        <div className="stack gap12" style={{ marginTop: 16 }}>
          <span className={k === TOUCH_CELLS ? 'chip ok' : 'chip'} data-touch-count={k} style={{ alignSelf: 'flex-start' }}>
            {translate('t.touch.count', { k, n: TOUCH_CELLS })}
          </span>
          {k < TOUCH_CELLS && <div className="card soft">{translate('t.touch.ask')}</div>}
        </div>
      )}
      {active && <TouchOverlay touched={touched} onTouch={touch} onStop={() => setRunning(false)} />}
      <TestFooter onDone={onDone} passReady={k === TOUCH_CELLS} canAbsent={false} />
    </div>
  );
}
