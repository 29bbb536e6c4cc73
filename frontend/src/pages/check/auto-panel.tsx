import { formatNumber, translate } from '../../i18n/translate';
import { AUTO_ITEMS, itemDone, type FlowReadings } from './flow-readings';

/** The automatic phase: how many readings are in, the one under way, and the figures measured so far. */
export function AutoPanel({ readings }: { readings: FlowReadings }) {
  const done = AUTO_ITEMS.filter((item) => itemDone(item, readings)).length;
  const pending = AUTO_ITEMS.find((item) => !itemDone(item, readings));
  const chips: string[] = [];
  const { bench, net } = readings;
  if (bench?.disk_read_mbs != null) chips.push(`${translate('perf.diskRead')} ${formatNumber(bench.disk_read_mbs)} MB/s`);
  if (bench?.cpu_multi != null) chips.push(`CPU ${formatNumber(bench.cpu_multi)}`);
  if (net) chips.push(`${formatNumber(net.down_mbps)} Mbps`);
  return (
    <div className="stack gap12" style={{ alignItems: 'center', textAlign: 'center', padding: '24px 0' }} data-auto-panel="">
      <div style={{ position: 'relative', width: 132, height: 132 }}>
        <div className="scan-ring" />
        <div style={{ position: 'absolute', inset: 0, display: 'grid', placeItems: 'center', fontSize: 26, fontWeight: 800 }} data-auto-count="">
          {done}/{AUTO_ITEMS.length}
        </div>
      </div>
      <h2 className="h2">{translate('flow.autoTitle')}</h2>
      {pending && (
        <div className="row gap8" style={{ fontWeight: 700 }} data-now={pending}>
          <span className="scan-dot" />
          {translate(`flow.now.${pending}`)}
        </div>
      )}
      <div className="muted">{translate('flow.autoSub')}</div>
      {chips.length > 0 && (
        <div className="row gap8" style={{ flexWrap: 'wrap', justifyContent: 'center' }}>
          {chips.map((c) => (
            <span key={c} className="chip">{c}</span>
          ))}
        </div>
      )}
    </div>
  );
}
