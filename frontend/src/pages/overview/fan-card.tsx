import { memo } from 'react';
import { fanSpeeds } from '../../bridge/commands';
import type { FanSpeeds } from '../../bridge/records';
import { formatNumber, translate } from '../../i18n/translate';
import { useAnswer } from '../../live/use-answer';
import { usePoll } from '../../live/use-poll';
import { BarMeter } from '../../ui/display/bar-meter';
import { StatCard } from '../../ui/display/stat-card';
import { toneColour } from '../../ui/display/status-line';
import { fanState } from './card-tones';

const FAN_POLL_MS = 3000;

/** Undefined until the first answer; null hides the card, and the hidden card asks no more. */
function useFans(): FanSpeeds | null | undefined {
  const [fans, take] = useAnswer<FanSpeeds | null | undefined>(undefined);
  usePoll(fans !== null, FAN_POLL_MS, fanSpeeds, (answer) => take(answer ?? null), () => take(null));
  return fans;
}

export const FanCard = memo(function FanCard() {
  const answer = useFans();
  if (answer === null) return null;
  const fans = answer?.fans ?? [];
  const { max, top, tone } = fanState(fans);
  const known = answer !== undefined;
  const empty = known && fans.length === 0;
  const status = !known ? null : empty ? 'fan.none' : max < 1 ? 'fan.idle' : tone === 'warn' ? 'fan.busy' : 'fan.ok';
  const sub =
    fans.length > 1
      ? fans.map((f, i) => translate('fan.each', { i: String(i + 1), n: formatNumber(f.rpm) })).join(' · ')
      : fans.length === 1 && top > 0
        ? translate('fan.range', { a: formatNumber(fans[0].min), b: formatNumber(top) })
        : null;
  return (
    <StatCard
      testId="fan"
      icon="fan"
      colour="#0ea5e9"
      label={translate('fan.title')}
      big={!known ? '…' : empty ? translate('fan.noneBig') : translate('fan.rpm', { n: formatNumber(max) })}
      tone={known ? tone : null}
      status={status && translate(status)}
      sub={sub}
    >
      {known && !empty && <BarMeter value={top > 0 ? (max / top) * 100 : 0} colour={toneColour(tone)} />}
    </StatCard>
  );
});
