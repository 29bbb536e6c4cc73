import { useMemo } from 'react';
import type { DeviceInfo } from '../../bridge/records';
import { translate } from '../../i18n/translate';
import { loadReports } from '../../report/report-store';
import { PageHeader } from '../../ui/display/page-header';
import { batteryForecast } from './battery-forecast';
import { ForecastCard, HealthCard, LatestCard, ScoreCard } from './history-cards';
import { historySeries } from './history-series';

const GRID = { display: 'grid', gridTemplateColumns: 'repeat(auto-fill, minmax(320px, 1fr))', gap: 14 } as const;

export function HistoryPage({ device }: { device: DeviceInfo | null }) {
  const series = useMemo(() => historySeries(loadReports()), []);
  const n = series.reports.length;
  return (
    <div className="stack gap16" data-page="history">
      <PageHeader eyebrow={translate('hist.eyebrow', { n })} title={translate('hist.title')} />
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
