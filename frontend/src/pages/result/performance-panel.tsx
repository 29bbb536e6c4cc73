import type { BenchmarkResult } from '../../bridge/records';
import { formatNumber, translate } from '../../i18n/translate';
import type { Report } from '../../report/report';
import { BarMeter } from '../../ui/display/bar-meter';
import { diskTier } from '../../ui/display/disk-tier';
import { Panel, PanelLine } from '../panel-parts';

const FULL_MBS = 7000;

function SpeedBar({ label, mbs }: { label: string; mbs: number }) {
  return (
    <div className="row gap8" style={{ fontSize: 13 }}>
      <span className="muted" style={{ width: 70, flex: 'none' }}>{label}</span>
      <div className="grow">
        <BarMeter value={(mbs / FULL_MBS) * 100} />
      </div>
      <span style={{ width: 96, flex: 'none', textAlign: 'right', fontWeight: 600 }}>{formatNumber(mbs)} MB/s</span>
    </div>
  );
}

function CpuRow({ bench, multi }: { bench: BenchmarkResult; multi: number }) {
  const sustain = bench.cpu_sustain_pct;
  const throttled = sustain != null && sustain < 85;
  const scores = { s: formatNumber(bench.cpu_single ?? 0), m: formatNumber(multi), n: String(bench.threads) };
  return (
    <PanelLine icon={throttled ? 'warn' : 'check'} colour={throttled ? 'var(--warn)' : 'var(--accent)'} warn={throttled} data-line="cpu" data-tone={throttled ? 'warn' : 'ok'}>
      <span style={{ fontWeight: 600, fontSize: 14 }}>CPU</span>
      <span className="cap">{translate('perf.cpuScores', scores)}</span>
      {sustain != null && <span className="cap">{translate(throttled ? 'perf.throttle' : 'perf.sustain', { p: String(sustain) })}</span>}
      <span className="cap">{translate('perf.cpuNote')}</span>
    </PanelLine>
  );
}

/** Disk and processor measurements and the internet speed; a phone's report has none of them. */
export function PerformancePanel({ report }: { report: Report }) {
  const bench = report.bench;
  const hasNet = report.net !== undefined;
  if (!bench && !hasNet) return null;
  const read = bench?.disk_read_mbs;
  const write = bench?.disk_write_mbs;
  return (
    <Panel id="perf" title={translate('perf.title')}>
      {read != null && write != null && (
        <div className="stack gap4" data-line="disk">
          <div className="row gap8">
            <span style={{ fontWeight: 600 }}>{translate('item.disk')}</span>
            <span className="chip">{translate(`tier.${diskTier(read, report.device.disks?.[0]?.kind)}`)}</span>
          </div>
          <SpeedBar label={translate('perf.diskRead')} mbs={read} />
          <SpeedBar label={translate('perf.diskWrite')} mbs={write} />
        </div>
      )}
      {bench?.cpu_multi != null && <CpuRow bench={bench} multi={bench.cpu_multi} />}
      {hasNet && (
        <div className="row gap8" data-line="net" style={{ fontSize: 13 }}>
          <span className="muted" style={{ width: 150, flex: 'none' }}>{translate('perf.net')}</span>
          <span style={{ fontWeight: 600 }}>
            {report.net
              ? translate('perf.netVal', { d: formatNumber(report.net.down_mbps), p: formatNumber(report.net.ping_ms) })
              : translate('perf.netNone')}
          </span>
        </div>
      )}
    </Panel>
  );
}
