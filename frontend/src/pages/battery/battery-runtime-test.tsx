import { useState } from 'react';
import { batterySample } from '../../bridge/commands';
import type { BatterySample } from '../../bridge/records';
import { translate } from '../../i18n/translate';
import { usePoll } from '../../live/use-poll';
import { loadBatteryTests, type BatteryTestMode } from '../../report/battery-tests';
import { InfoCard } from '../../ui/display/info-card';
import { RuntimeIdle } from './runtime-idle';
import { RuntimeResults } from './runtime-results';
import { useRuntimeRun, startRuntimeTest, stopRuntimeTest } from './runtime-run';
import { RuntimeRunning } from './runtime-running';

const IDLE_POLL_MS = 3_000;

/** The 10-minute drain test; a test still running from an earlier visit is shown, not restarted. */
export function BatteryRuntimeTest() {
  const { run, loading, stored } = useRuntimeRun();
  const [mode, setMode] = useState<BatteryTestMode>('light');
  const [latest, setLatest] = useState<BatterySample | null>(null);
  usePoll(run === null, IDLE_POLL_MS, batterySample, setLatest, () => setLatest(null));
  const [results, setResults] = useState(loadBatteryTests);
  const [seen, setSeen] = useState(stored);
  if (seen !== stored) {
    setSeen(stored);
    setResults(loadBatteryTests());
  }
  return (
    <InfoCard icon="battery" title={translate('bt.title')} colour="#16a34a">
      {run ? (
        <RuntimeRunning run={run} stop={stopRuntimeTest} />
      ) : (
        <>
          <RuntimeIdle
            mode={mode}
            pick={setMode}
            latest={latest}
            blocked={loading}
            start={() => startRuntimeTest(mode)}
          />
          {results.length > 0 && <RuntimeResults results={results} />}
        </>
      )}
    </InfoCard>
  );
}
