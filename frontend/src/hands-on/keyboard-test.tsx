import { useLayoutEffect, useRef, useState } from 'react';
import { translate } from '../i18n/translate';
import { countPressed, KEY_ROWS, keyLabel, keyWidth, LAYOUT_CODES } from './keyboard-layout';
import { TestFooter } from './test-footer';
import type { StopAction, TestProps } from './test-ids';
import { TestTitle } from './test-title';
import { useAnswerOnce } from './use-answer-once';

// Narrower than its keys (a window at its smallest), the board scrolls rather than the page.
const BOARD = {
  padding: 14, borderRadius: 14, background: 'var(--mist)', border: '1px solid var(--line)', gap: 4, overflowX: 'auto',
} as const;

function keyColours(last: boolean, pressed: boolean) {
  if (last) return { background: 'var(--accent-fill)', color: '#fff', borderColor: 'var(--accent-fill)' };
  if (pressed) return { background: 'var(--accent-soft)', color: 'var(--accent)', borderColor: 'var(--accent-fill)' };
  return { background: 'var(--surface)', color: 'var(--muted)', borderColor: 'var(--line-2)' };
}

// Keys are taken, not acted on: no key scrolls, moves the focus or presses the footer's buttons,
// and Escape is one more key under test. Shortcuts with Ctrl or the Meta key keep working.
const taken = (e: KeyboardEvent) => !e.ctrlKey && !e.metaKey;

// The way out for a computer whose pointer is broken: keys the test lets through.
const wayOut = (e: KeyboardEvent): 'pass' | 'stop' | null => {
  if (!e.ctrlKey && !e.metaKey) return null;
  if (e.key === 'Enter') return 'pass';
  return e.key === 'Escape' ? 'stop' : null;
};

interface KeyboardTestProps extends TestProps {
  mac?: boolean;
  stop?: StopAction;
}

export function KeyboardTest({ onDone, mac = false, stop }: KeyboardTestProps) {
  const [pressed, setPressed] = useState<ReadonlySet<string>>(new Set());
  const [last, setLast] = useState<string | null>(null);
  const answer = useAnswerOnce(onDone);
  const leave = useRef({ answer, stop });
  useLayoutEffect(() => {
    leave.current = { answer, stop };
  });
  // Listening from the commit on: the first key pressed as the test shows counts.
  useLayoutEffect(() => {
    (document.activeElement as HTMLElement | null)?.blur?.();
    const down = (e: KeyboardEvent) => {
      const out = wayOut(e);
      if (out) {
        e.preventDefault();
        if (out === 'pass') leave.current.answer('pass');
        else leave.current.stop?.run();
        return;
      }
      if (taken(e)) e.preventDefault();
      setLast(e.code);
      setPressed((p) => (p.has(e.code) ? p : new Set(p).add(e.code)));
    };
    const up = (e: KeyboardEvent) => {
      if (taken(e)) e.preventDefault();
    };
    window.addEventListener('keydown', down);
    window.addEventListener('keyup', up);
    return () => {
      window.removeEventListener('keydown', down);
      window.removeEventListener('keyup', up);
    };
  }, []);
  const count = countPressed(pressed);
  const mod = mac ? '⌘' : 'Ctrl';
  return (
    <div data-keys-taken="">
      <TestTitle id="keyboard" />
      <div className="stack" style={BOARD}>
        {KEY_ROWS.map((row, r) => (
          <div key={r} className="row" style={{ gap: 6 }}>
            {row.map((code) => (
              <span
                key={code}
                data-key={code}
                style={{
                  flex: keyWidth(code), minWidth: 34, height: 38, borderRadius: 7, fontSize: 12, fontWeight: 600,
                  border: '1px solid', display: 'grid', placeItems: 'center',
                  ...keyColours(code === last, pressed.has(code) && LAYOUT_CODES.has(code)),
                }}
              >
                {keyLabel(code, mac)}
              </span>
            ))}
          </div>
        ))}
      </div>
      <div style={{ marginTop: 12 }}>
        <span className="chip" data-key-count={count}>
          {translate('t.keyboard.count', { k: String(count), n: String(LAYOUT_CODES.size) })}
        </span>
      </div>
      <p className="cap" style={{ marginTop: 8 }} data-way-out="">
        {stop ? translate('t.keyboard.out', { mod, stop: stop.text }) : translate('t.keyboard.outPass', { mod })}
      </p>
      <TestFooter onDone={answer} passReady={count >= 1} />
    </div>
  );
}
