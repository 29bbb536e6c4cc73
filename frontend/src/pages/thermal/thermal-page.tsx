import { useEffect, useRef, useSyncExternalStore, type ReactNode } from 'react';
import type { WinExtra } from '../../bridge/records';
import { formatDate, translate } from '../../i18n/translate';
import { LineChart } from '../../ui/display/line-chart';
import { PageHeader } from '../../ui/display/page-header';
import { gpuLoad } from './gpu-load';
import { CpuCard, FanCard, GpuCard } from './thermal-cards';
import { startThermalRun, thermalRun, watchThermalRun } from './thermal-run';
import { clockDropPct, fanVerdict, peakTemp, sustainedPct, TEST_SECS } from './thermal-verdicts';

const GRID = { display: 'grid', gridTemplateColumns: 'repeat(auto-fill, minmax(260px, 1fr))', gap: 14 } as const;
const CANVAS = { width: '100%', maxWidth: 640, borderRadius: 16, display: 'block' } as const;

function ChartCard({ caption, children }: { caption: string; children: ReactNode }) {
  return (
    <section className="card stack gap8">
      <span className="cap">{caption}</span>
      {children}
    </section>
  );
}

export function ThermalPage({ win }: { mac: boolean; win: WinExtra | null }) {
  const run = useSyncExternalStore(watchThermalRun, thermalRun);
  const canvas = useRef<HTMLCanvasElement>(null);
  const nvidia = win?.nvidia != null;

  // Leaving the page stops the drawing at once; a run adopted on return draws again.
  useEffect(() => {
    if (!run.running || !canvas.current) return;
    return gpuLoad(canvas.current);
  }, [run.running]);

  const sustained = sustainedPct(run.scores);
  const verdict = fanVerdict(run.fans, run.highestRpm, run.scores);
  const label = run.running
    ? translate('th.running', { s: TEST_SECS - run.elapsed })
    : translate(run.scores ? 'th.again' : 'th.start');
  const button = (
    <button
      type="button"
      className="btn primary lg"
      style={{ paddingLeft: 22, paddingRight: 22 }}
      disabled={run.running}
      data-thermal-start=""
      onClick={() => startThermalRun(nvidia)}
    >
      {label}
    </button>
  );
  const temps = run.samples.map((s) => s.temp_c ?? 0);
  return (
    <div className="stack gap16" data-thermal={run.running ? 'running' : run.scores ? 'done' : 'idle'}>
      <PageHeader eyebrow={translate('th.eyebrow', { s: TEST_SECS, gpu: ' + GPU' })} title={translate('nav.thermal')} right={button} />
      <div className="card soft">{translate(nvidia ? 'th.noteNv' : 'th.noteWin')}</div>
      <div style={GRID}>
        <CpuCard running={run.running} elapsed={run.elapsed} sustained={sustained} />
        {run.fans !== null && <FanCard verdict={verdict} highestRpm={run.highestRpm} />}
        <GpuCard nvidia={nvidia} peak={peakTemp(run.samples)} drop={clockDropPct(run.samples)} />
      </div>
      {run.scores && run.scores.length > 0 && (
        <ChartCard caption={translate('th.cpuChart')}>
          <LineChart series={[{ values: run.scores, colour: '#2563eb' }]} height={130} />
        </ChartCard>
      )}
      {run.samples.length > 1 && (
        <ChartCard caption={translate('th.gpuChart')}>
          <LineChart series={[{ values: temps, colour: '#dc2626' }]} max={100} height={130} />
        </ChartCard>
      )}
      {run.running && <canvas ref={canvas} width={640} height={360} style={CANVAS} aria-hidden="true" data-gpu-canvas="" />}
      <div className="cap" data-thermal-safety="">
        {translate('th.safety', { s: TEST_SECS })}
        {run.finishedAt !== null && ` · ${translate('perf.measuredAt', { d: formatDate(run.finishedAt) })}`}
      </div>
    </div>
  );
}
