import { useEffect, useRef, useState } from 'react';
import { translate } from '../i18n/translate';
import { Icon } from '../ui/icon';
import { TestFooter } from './test-footer';
import type { TestProps } from './test-ids';
import { TestTitle } from './test-title';
import { playTone, type Side } from './tone';

const SIDES: Side[] = ['left', 'right', 'both'];

export function SpeakerTest({ onDone }: TestProps) {
  const [played, setPlayed] = useState<ReadonlySet<Side>>(new Set());
  const context = useRef<AudioContext | null>(null);
  useEffect(
    () => () => {
      void context.current?.close().catch(() => undefined);
      context.current = null;
    },
    [],
  );
  const play = (side: Side) => {
    try {
      context.current ??= new AudioContext();
      void context.current.resume().catch(() => undefined);
      playTone(context.current, side);
    } catch {
      // No audio output: the user answers with the footer.
    }
    setPlayed((p) => (p.has(side) ? p : new Set(p).add(side)));
  };
  return (
    <div>
      <TestTitle id="speaker" />
      <div className="row gap12" style={{ flexWrap: 'wrap' }}>
        {SIDES.map((side) => (
          <button
            key={side}
            type="button"
            className={played.has(side) ? 'btn lg pill-sel' : 'btn lg'}
            data-side={side}
            onClick={() => play(side)}
          >
            <Icon name="speaker" size={18} />
            {translate(`t.speaker.${side}`)}
          </button>
        ))}
      </div>
      <TestFooter onDone={onDone} passReady={played.has('left') && played.has('right')} />
    </div>
  );
}
