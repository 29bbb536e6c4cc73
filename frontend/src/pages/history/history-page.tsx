import { useState } from 'react';
import type { DeviceInfo } from '../../bridge/records';
import { translate, translateCount } from '../../i18n/translate';
import { useStoredReports } from '../../report/use-reports';
import { PageHeader } from '../../ui/display/page-header';
import { RadioRow } from '../../ui/display/radio-row';
import { batteryForecast } from './battery-forecast';
import { ForecastCard, HealthCard, LatestCard, ScoreCard } from './history-cards';
import { historyDevices, reportsOf } from './history-devices';
import { historySeries } from './history-series';

const GRID = { display: 'grid', gridTemplateColumns: 'repeat(auto-fill, minmax(320px, 1fr))', gap: 14 } as const;

/** The history of one device at a time: this computer unless a phone or headset is chosen. */
export function HistoryPage({ device }: { device: DeviceInfo | null }) {
  const stored = useStoredReports();
  const devices = historyDevices(stored, device);
  const [chosen, choose] = useState<string | null>(null);
  const key = devices.find((d) => d.key === chosen)?.key ?? devices[0]?.key ?? null;
  const series = historySeries(reportsOf(stored, key));
  const n = series.reports.length;
  return (
    <div className="stack gap16" data-page="history">
      <PageHeader eyebrow={translateCount('hist.eyebrow', n)} title={translate('hist.title')} />
      {devices.length > 1 && key && (
        <div data-history-devices="">
          <RadioRow choices={devices.map((d) => ({ value: d.key, label: d.label }))} value={key} pick={choose} />
        </div>
      )}
      {n < 2 && <div className="card soft cap">{translate('hist.few')}</div>}
      <div style={GRID}>
        <HealthCard series={series} />
        <ScoreCard series={series} />
        <ForecastCard text={batteryForecast(series.points)} />
        <LatestCard latest={series.latest} device={device} />
      </div>
    </div>
  );
}
