import { isWindowsDevice } from '../../bridge/device-system';
import { formatNumber, translate } from '../../i18n/translate';
import type { PageProps } from '../page-props';
import { formatBytes } from '../../ui/display/format-bytes';
import { InfoRow } from '../../ui/display/info-row';
import { LineChart } from '../../ui/display/line-chart';
import { PageHeader } from '../../ui/display/page-header';
import { TopProcesses } from '../../ui/display/top-processes';
import { ChartCard } from './chart-card';

type MonitorProps = Pick<PageProps, 'live' | 'hist' | 'device' | 'deep'>;

const GRID = { display: 'grid', gridTemplateColumns: 'repeat(auto-fill, minmax(320px, 1fr))', gap: 14 } as const;

export function MonitorPage({ live, hist, device, deep }: MonitorProps) {
  const one = (v: number) => formatNumber(v, 1);
  return (
    <div className="stack" style={{ gap: 18 }}>
      <PageHeader eyebrow={translate('mon.eyebrow')} title={translate('nav.monitor')} />
      <div style={GRID}>
        <ChartCard
          testId="cpu"
          label="CPU"
          big={live ? `${formatNumber(live.cpu_pct)}%` : '–'}
          sub={live ? translate('live.cores', { n: String(live.per_core.length) }) : null}
          chart={<LineChart series={[{ values: hist.map((p) => p.cpu), colour: '#2563eb' }]} max={100} />}
        />
        <ChartCard
          testId="ram"
          label="RAM"
          big={live ? `${one(live.mem_used_gb)} / ${formatNumber(live.mem_total_gb)} GB` : '–'}
          sub={live ? (live.swap_used_gb > 0 ? `swap ${one(live.swap_used_gb)} GB` : translate('live.noSwap')) : null}
          chart={<LineChart series={[{ values: hist.map((p) => p.mem), colour: '#c026d3' }]} max={100} />}
        />
        <ChartCard
          testId="net"
          label={translate('live.net')}
          big={live ? `↓ ${one(live.net_down_mbps)} Mb/s` : '–'}
          sub={live ? `↑ ${one(live.net_up_mbps)} Mb/s` : null}
          chart={
            <LineChart
              series={[
                { values: hist.map((p) => p.down), colour: '#16a34a' },
                { values: hist.map((p) => p.up), colour: '#0ea5e9' },
              ]}
            />
          }
        />
        <TopProcesses live={live} />
      </div>
      <CurrentValues live={live} device={device} deep={deep} />
    </div>
  );
}

function CurrentValues({ live, device, deep }: Omit<MonitorProps, 'hist'>) {
  const disk = device?.disks[0];
  const charge = deep?.power?.charge_pct;
  return (
    <section className="card stack" style={{ gap: 6 }} data-card="values">
      {disk && (
        <InfoRow
          label={translate('mon.ssdFree')}
          value={`${disk.avail_gb != null ? formatBytes(disk.avail_gb * 1e9) : '–'} / ${formatBytes(disk.total_gb * 1e9)}`}
        />
      )}
      {charge != null && (
        <InfoRow label={translate('item.battery')} value={`${formatNumber(charge)}%${deep?.power?.charging ? ` · ${translate('pw.charging')}` : ''}`} />
      )}
      {live && <InfoRow label={translate('mon.procs')} value={formatNumber(live.processes)} />}
      {isWindowsDevice(device) && <div className="cap">{translate('mon.tempNote')}</div>}
    </section>
  );
}
