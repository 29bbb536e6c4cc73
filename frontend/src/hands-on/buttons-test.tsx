import { useEffect, useState } from 'react';
import { phoneKeys } from '../bridge/commands';
import { translate } from '../i18n/translate';
import { Icon } from '../ui/icon';
import { TestFooter } from './test-footer';
import type { TestProps } from './test-ids';
import { TestTitle } from './test-title';

const BUTTONS = ['volume_up', 'volume_down'] as const;
const POLL_MS = 300;

export function ButtonsTest({ onDone }: TestProps) {
  const [pressed, setPressed] = useState<readonly string[]>([]);
  useEffect(() => {
    let left = false;
    let timer: ReturnType<typeof setInterval> | undefined;
    const poll = () =>
      void phoneKeys('poll').then((keys) => {
        if (!left) setPressed(Array.isArray(keys) ? keys : []);
      });
    void phoneKeys('start').then(() => {
      if (!left) timer = setInterval(poll, POLL_MS);
    });
    return () => {
      left = true;
      clearInterval(timer);
      void phoneKeys('stop');
    };
  }, []);
  return (
    <div>
      <TestTitle id="buttons" />
      <div className="row gap8">
        {BUTTONS.map((b) => (
          <span key={b} className={pressed.includes(b) ? 'chip ok' : 'chip'} data-button={b} data-done={pressed.includes(b)}>
            {pressed.includes(b) && <Icon name="check" size={12} />}
            {translate(`t.buttons.${b}`)}
          </span>
        ))}
      </div>
      <div className="cap" style={{ marginTop: 12 }}>{translate('t.buttons.power')}</div>
      <TestFooter onDone={onDone} passReady={BUTTONS.every((b) => pressed.includes(b))} />
    </div>
  );
}
