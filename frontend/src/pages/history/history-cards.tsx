import type { ReactNode } from 'react';
import type { DeviceInfo } from '../../bridge/records';
import { formatDate, formatNumber, translate } from '../../i18n/translate';
import type { Report } from '../../report/report';
import { gradeMark } from '../../score/summary-line';
import { InfoRow } from '../../ui/display/info-row';
import { LineChart } from '../../ui/display/line-chart';
import type { HistorySeries } from './history-series';

const CHART_HEIGHT = 140;
const last = <T,>(list: readonly T[]): T | undefined => list[list.length - 1];

function HistoryCard({ caption, name, children }: { caption: string; name: string; children: ReactNode }) {
  return (
    <section className="card stack gap8" data-card={name}>
      <div className="cap" style={{ fontWeight: 600 }}>{caption}</div>
      {children}
    </section>
  );
}

function TrendCard({ caption, name, big, values, colour, note }: { caption: string; name: string; big: string; values: number[]; colour: string; note: string }) {
  return (
    <HistoryCard caption={caption} name={name}>
      <div className="bignum" style={{ fontSize: 26 }} data-big="">{big}</div>
      <LineChart series={[{ values, colour }]} max={100} height={CHART_HEIGHT} />
      <div className="cap">{note}</div>
    </HistoryCard>
  );
}

export function HealthCard({ series }: { series: HistorySeries }) {
  const health = last(series.health);
  const first = series.battery[0];
  const end = last(series.battery);
  const span = first && end ? `${formatDate(first.createdAt)} → ${formatDate(end.createdAt)}` : '';
  const big = health == null ? '–' : `${formatNumber(health)}%`;
  return <TrendCard caption={translate('hist.battery')} name="health" big={big} values={series.health} colour="#16a34a" note={span} />;
}

export function ScoreCard({ series }: { series: HistorySeries }) {
  const score = last(series.scores);
  const big = score == null ? '–' : `${score}/100`;
  return <TrendCard caption={translate('hist.score')} name="score" big={big} values={series.scores} colour="#f97316" note={translate('hist.scoreNote')} />;
}

export function ForecastCard({ text }: { text: string }) {
  return (
    <HistoryCard caption={translate('hist.forecast')} name="forecast">
      <div style={{ fontWeight: 600 }} data-forecast="">{text}</div>
    </HistoryCard>
  );
}

export function LatestCard({ latest, device }: { latest: Report | null; device: DeviceInfo | null }) {
  const battery = latest?.device?.battery;
  const cycles = battery?.cycles != null ? ` · ${battery.cycles} ${translate('bat.cycles')}` : '';
  return (
    <HistoryCard caption={translate('hist.latest')} name="latest">
      {latest ? (
        <>
          <InfoRow label={translate('hist.date')} value={formatDate(latest.createdAt)} />
          {battery && <InfoRow label={translate('item.battery')} value={`${formatNumber(battery.health_pct, 1)}%${cycles}`} />}
          <InfoRow label={translate('hist.score')} value={`${latest.grade} · ${latest.score}/100${gradeMark(latest)}`} />
        </>
      ) : (
        device && <div className="cap">{translate('ov.noReport')}</div>
      )}
    </HistoryCard>
  );
}
