import { useCallback, useEffect, useRef, useState } from 'react';
import { setFullscreen } from '../bridge/host-calls';
import { translate } from '../i18n/translate';
import { Icon } from '../ui/icon';
import { ColourOverlay, DISPLAY_COLOURS } from './colour-overlay';
import { TestFooter } from './test-footer';
import type { TestProps } from './test-ids';
import { TestTitle } from './test-title';

const SWATCH = { width: 44, height: 44, borderRadius: 10, border: '1px solid var(--line-2)' };

export function DisplayTest({ onDone }: TestProps) {
  const [shown, setShown] = useState<number | null>(null);
  const [ran, setRan] = useState(false);
  const running = useRef(false);
  const mounted = useRef(true);
  const startButton = useRef<HTMLButtonElement>(null);

  const end = useCallback(() => {
    if (!running.current) return;
    running.current = false;
    setShown(null);
    setRan(true);
    void setFullscreen(false);
    // The focus comes back to the test, not to the page.
    startButton.current?.focus();
  }, []);
  const next = useCallback(() => {
    if (shown !== null && shown + 1 < DISPLAY_COLOURS.length) setShown(shown + 1);
    else end();
  }, [shown, end]);

  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
      if (running.current) void setFullscreen(false);
      running.current = false;
    };
  }, []);

  const start = async () => {
    if (running.current) return;
    running.current = true;
    // Keys now change colours; none may also press the focused button.
    (document.activeElement as HTMLElement | null)?.blur?.();
    await setFullscreen(true);
    if (!mounted.current || !running.current) return;
    setShown(0);
  };

  return (
    <div>
      <TestTitle id="display" />
      <div className="row gap8" style={{ marginBottom: 16 }}>
        {DISPLAY_COLOURS.map((c) => (
          <span key={c} style={{ ...SWATCH, background: c }} />
        ))}
      </div>
      <button type="button" className="btn primary lg" onClick={start} ref={startButton}>
        <Icon name="display" size={18} />
        {translate(ran ? 't.display.again' : 't.display.start')}
      </button>
      {ran && <div className="card soft" style={{ marginTop: 16 }}>{translate('t.display.ask')}</div>}
      {shown !== null && <ColourOverlay index={shown} onNext={next} onEnd={end} />}
      <TestFooter onDone={onDone} passReady={ran} canAbsent={false} />
    </div>
  );
}
