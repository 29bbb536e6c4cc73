import { useRef, useState } from 'react';
import { phoneVibrate } from '../bridge/commands';
import { translate } from '../i18n/translate';
import { Icon } from '../ui/icon';
import { TestFooter } from './test-footer';
import type { TestProps } from './test-ids';
import { TestTitle } from './test-title';

export function VibrateTest({ onDone }: TestProps) {
  const [tried, setTried] = useState(false);
  const [answer, setAnswer] = useState<boolean | null>(null);
  const [worked, setWorked] = useState(false);
  const busy = useRef(false);
  const vibrate = async () => {
    if (busy.current) return;
    busy.current = true;
    setTried(true);
    const ok = await phoneVibrate();
    busy.current = false;
    setAnswer(ok);
    if (ok) setWorked(true);
  };
  return (
    <div>
      <TestTitle id="vibrate" />
      <button type="button" className="btn primary lg" onClick={vibrate}>
        <Icon name="bolt" size={18} />
        {translate(tried ? 't.vibrate.again' : 't.vibrate.start')}
      </button>
      {answer === false && (
        <div className="card warn" data-vibrate-none="" style={{ marginTop: 16 }}>
          {translate('t.vibrate.none')}
        </div>
      )}
      <TestFooter onDone={onDone} passReady={worked} />
    </div>
  );
}
