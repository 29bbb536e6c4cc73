import { formatNumber, translate } from '../../i18n/translate';
import { BarMeter } from '../../ui/display/bar-meter';
import { InfoRow } from '../../ui/display/info-row';
import { runtimeEstimate, formatRuntime } from './runtime-estimate';
import { MIN_STORED_MS, TEST_MS, type RuntimeRun } from './runtime-run';

const clock = (ms: number) => {
  const secs = Math.floor(ms / 1000);
  return `${Math.floor(secs / 60)}:${String(secs % 60).padStart(2, '0')}`;
};

export function RuntimeRunning({ run, stop }: { run: RuntimeRun; stop: () => void }) {
  const elapsed = Math.max(0, run.now - run.start);
  const estimate = runtimeEstimate(run.samples, elapsed);
  return (
    <div className="stack gap8" data-bt-view="running" data-bt-mode={run.mode}>
      <InfoRow label={translate('bt.elapsed')} value={`${clock(elapsed)} / ${clock(TEST_MS)}`} strong />
      <BarMeter value={(elapsed / TEST_MS) * 100} />
      {estimate.watts != null && (
        <InfoRow label={translate('bt.power')} value={`${formatNumber(estimate.watts, 1)} W`} />
      )}
      <InfoRow
        label={translate('bt.estNow')}
        value={estimate.hours == null ? translate('bt.wait') : formatRuntime(estimate.hours)}
      />
      <div className="cap">{translate('bt.keep')}</div>
      <button type="button" className="btn" onClick={stop}>
        {translate(elapsed < MIN_STORED_MS ? 'bt.cancel' : 'bt.stop')}
      </button>
    </div>
  );
}
