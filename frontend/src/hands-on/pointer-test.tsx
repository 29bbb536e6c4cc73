import { useState } from 'react';
import { translate } from '../i18n/translate';
import { Icon } from '../ui/icon';
import { TestFooter } from './test-footer';
import type { TestProps } from './test-ids';
import { TestTitle } from './test-title';

const ACTIONS = ['left', 'right', 'scroll'] as const;
type Action = (typeof ACTIONS)[number];

const AREA = {
  height: 220, borderRadius: 16, border: '2px dashed var(--line-2)', background: 'var(--mist)',
  display: 'grid', placeItems: 'center', userSelect: 'none', marginTop: 12,
} as const;

export function PointerTest({ onDone }: TestProps) {
  const [done, setDone] = useState<ReadonlySet<Action>>(new Set());
  const mark = (action: Action) => setDone((d) => (d.has(action) ? d : new Set(d).add(action)));
  return (
    <div>
      <TestTitle id="pointer" />
      <div className="row gap8">
        {ACTIONS.map((a) => (
          <span key={a} className={done.has(a) ? 'chip ok' : 'chip'} data-pointer={a} data-done={done.has(a)}>
            {done.has(a) && <Icon name="check" size={12} />}
            {translate(`t.pointer.${a}`)}
          </span>
        ))}
      </div>
      <div
        className="muted"
        data-pointer-area=""
        style={AREA}
        onMouseDown={(e) => {
          if (e.button === 0) mark('left');
          if (e.button === 2) mark('right');
        }}
        onContextMenu={(e) => {
          e.preventDefault();
          mark('right');
        }}
        onWheel={() => mark('scroll')}
      >
        <span>
          <Icon name="pointer" size={28} style={{ verticalAlign: 'middle' }} />
          {'\u00a0'}
          {translate('t.pointer.area')}
        </span>
      </div>
      <TestFooter onDone={onDone} passReady={done.size === ACTIONS.length} />
    </div>
  );
}
