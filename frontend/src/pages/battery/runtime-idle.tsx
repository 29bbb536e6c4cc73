import type { BatterySample } from '../../bridge/records';
import { translate } from '../../i18n/translate';
import type { BatteryTestMode } from '../../report/battery-tests';
import { TEST_MS } from './runtime-run';

const MODES: BatteryTestMode[] = ['light', 'heavy'];

interface RuntimeIdleProps {
  mode: BatteryTestMode;
  pick: (mode: BatteryTestMode) => void;
  latest: BatterySample | null;
  /** A load call of the last heavy test is still running. */
  blocked: boolean;
  start: () => void;
}

export function RuntimeIdle({ mode, pick, latest, blocked, start }: RuntimeIdleProps) {
  const plugged = latest?.plugged === true;
  return (
    <div className="stack gap8" data-bt-view="idle">
      <div className="cap">{translate('bt.sub', { m: TEST_MS / 60_000 })}</div>
      <div className="tabs-pill" role="radiogroup">
        {MODES.map((m) => (
          <button
            key={m}
            type="button"
            role="radio"
            aria-checked={m === mode}
            className={m === mode ? 'on' : undefined}
            data-bt-mode={m}
            onClick={() => pick(m)}
          >
            {translate(`bt.mode.${m}`)}
          </button>
        ))}
      </div>
      {plugged && <div className="cap warn-ink">{translate('bt.unplug')}</div>}
      <button type="button" className="btn primary" disabled={!latest || plugged || blocked} onClick={start}>
        {translate('bt.start')}
      </button>
    </div>
  );
}
