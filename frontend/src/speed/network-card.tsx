import { memo, useState } from 'react';
import type { DeepInfo } from '../bridge/records';
import { formatNumber, translate } from '../i18n/translate';
import type { LiveSample } from '../live/live-history';
import { LiveLineChart } from '../ui/display/live-line-chart';
import type { LiveState } from '../live/live-store';
import { LiveText } from '../live/live-text';
import { agoText, unixSeconds } from '../ui/display/ago-text';
import { StatCard } from '../ui/display/stat-card';
import { wifiText } from '../ui/display/wifi-text';
import { latestNet, saveNet, type StoredNet } from './net-store';
import { speedTest } from './speed-test';
import { ErrorLine } from '../ui/display/error-line';

interface NetworkCardProps {
  deep: DeepInfo | null;
  fromReport: StoredNet | null;
}

export const netTone = (down: number) => (down >= 25 ? 'ok' : down >= 5 ? 'warn' : 'err');

const rate = (v: number | undefined) => (v != null ? formatNumber(v, 1) : '–');
const rates = ({ live }: LiveState) => `↓ ${rate(live?.net_down_mbps)} · ↑ ${rate(live?.net_up_mbps)} Mb/s`;
const SERIES = [
  { pick: (p: LiveSample) => p.down, colour: '#16a34a' },
  { pick: (p: LiveSample) => p.up, colour: '#0ea5e9' },
];

// Drawn again only for its own state; the rates and the chart follow the live samples.
export const NetworkCard = memo(function NetworkCard({ deep, fromReport }: NetworkCardProps) {
  const [shown, setShown] = useState<StoredNet | null>(() => latestNet(fromReport));
  const [running, setRunning] = useState(false);
  const [failed, setFailed] = useState(false);

  const run = async () => {
    setFailed(false);
    setRunning(true);
    const net = await speedTest();
    setRunning(false);
    if (!net) {
      setFailed(true);
      return;
    }
    const record = { net, at: new Date().toISOString() };
    saveNet(record);
    setShown(record);
  };

  const measured = shown
    ? translate('ov2.netMeasured', { p: String(shown.net.ping_ms), ago: agoText(unixSeconds(shown.at)) })
    : translate('ov2.netNever');
  const caption = deep?.wifi ? `${measured} · ${wifiText(deep.wifi)}` : measured;
  const tone = shown ? netTone(shown.net.down_mbps) : null;
  return (
    <StatCard
      testId="net"
      icon="wifi"
      colour="#0891b2"
      label={translate('ov2.net')}
      right={<LiveText pick={rates} />}
      big={shown ? `${shown.net.down_mbps} Mbps` : '—'}
      tone={tone}
      status={tone && translate(`ov3.net.${tone}`)}
      sub={caption}
    >
      <LiveLineChart series={SERIES} height={40} />
      {failed && <ErrorLine>{translate('ov2.netErr')}</ErrorLine>}
      <button type="button" className="btn" style={{ minHeight: 32, marginTop: 8 }} disabled={running} onClick={run}>
        {running && <span className="scan-dot" />}
        {translate(running ? 'ov2.netRunning' : shown ? 'ov2.netRerun' : 'ov2.netRun')}
      </button>
    </StatCard>
  );
});
