import { formatNumber, translate } from '../../i18n/translate';
import { RingGauge } from '../../ui/display/ring-gauge';
import { CLOCK_DROP_POOR_PCT, HOT_GPU_C, SUSTAIN_OK_PCT, TEST_SECS, type FanVerdict } from './thermal-verdicts';

const BIG = { fontSize: 22, fontWeight: 700 } as const;

interface CpuCardProps {
  running: boolean;
  elapsed: number;
  sustained: number | null;
}

function cpuLine({ running, sustained }: CpuCardProps): string {
  if (sustained === null) return translate(running ? 'th.measuring' : 'th.notRun');
  return translate(sustained >= SUSTAIN_OK_PCT ? 'th.cpuOk' : 'th.cpuDrop');
}

export function CpuCard(props: CpuCardProps) {
  const { running, elapsed, sustained } = props;
  const value = sustained ?? (running ? (elapsed / TEST_SECS) * 100 : 0);
  const middle = sustained !== null ? `${sustained}%` : running ? `${elapsed}s` : '–';
  const low = sustained !== null && sustained < SUSTAIN_OK_PCT;
  return (
    <section className="card row gap16" data-thermal-cpu={sustained ?? ''}>
      <RingGauge value={value} size={100} stroke={10} colour={low ? 'var(--warn)' : 'var(--accent)'}>
        <span style={{ fontSize: 24, fontWeight: 700 }} data-ring="">{middle}</span>
      </RingGauge>
      <div className="stack gap4">
        <span className="cap">{translate('th.cpuSustain')}</span>
        <b data-cpu-line="">{cpuLine(props)}</b>
        <span className="cap">{translate('th.cpuSub')}</span>
      </div>
    </section>
  );
}

interface FanCardProps {
  verdict: FanVerdict | null;
  highestRpm: number | null;
}

export function FanCard({ verdict, highestRpm }: FanCardProps) {
  const stuck = verdict === 'stuck';
  const big =
    verdict === 'none'
      ? translate('fan.noneBig')
      : highestRpm === null
        ? '–'
        : translate('fan.rpm', { n: formatNumber(highestRpm) });
  return (
    <section className={stuck ? 'card warn stack gap4' : 'card stack gap4'} data-fan-verdict={verdict ?? ''}>
      <span className="cap">{translate('fan.title')}</span>
      <span style={stuck ? { ...BIG, color: 'var(--err)' } : BIG}>{big}</span>
      <span className="cap">{translate(verdict ? `th.fan.${verdict}` : 'th.measuring')}</span>
    </section>
  );
}

interface GpuCardProps {
  nvidia: boolean;
  peak: number | null;
  drop: number | null;
}

function gpuLine({ nvidia, drop }: GpuCardProps): string {
  if (!nvidia) return translate('gfx.noNv');
  if (drop === null) return translate('th.gpuWait');
  return translate(drop > CLOCK_DROP_POOR_PCT ? 'th.gpuDrop' : 'th.gpuOk', { p: String(drop) });
}

export function GpuCard(props: GpuCardProps) {
  const { peak } = props;
  const hot = peak !== null && peak >= HOT_GPU_C;
  return (
    <section className="card stack gap4" data-gpu-peak={peak ?? ''}>
      <span className="cap">{translate('th.gpuTemp')}</span>
      <span style={hot ? { ...BIG, color: 'var(--warn)' } : BIG} data-hot={hot}>
        {peak === null ? '–' : `${peak}°C`}
      </span>
      <span className="cap" data-gpu-line="">{gpuLine(props)}</span>
    </section>
  );
}
