import type { SecurityCheck } from '../../bridge/records';
import { translate } from '../../i18n/translate';
import { checkStatusView } from '../../report/check-status-view';
import { IconSquare } from '../../ui/display/icon-square';
import { MDM_RED, mdmState, mdmTexts } from './mdm-state';

const RED = '#dc2626';
const GREEN = '#16a34a';
const NEUTRAL = '#64748b';

function BigValue({ text, colour, tone }: { text: string; colour: string; tone: string }) {
  return <div style={{ fontSize: 22, fontWeight: 800, color: colour, marginTop: 10 }} data-tone={tone}>{text}</div>;
}

export function MdmCard({ checks }: { checks: SecurityCheck[] | null }) {
  const state = mdmState(checks);
  const red = MDM_RED.has(state);
  const { text, sub } = mdmTexts(state);
  const tone = red ? 'err' : state === 'unknown' ? 'na' : 'ok';
  const colour = red ? RED : state === 'unknown' ? NEUTRAL : GREEN;
  return (
    <section className="card" data-mdm={state}>
      <div className="row gap12">
        <IconSquare name="lock" colour={colour} size={36} iconSize={18} radius={10} />
        <span style={{ fontWeight: 700 }}>{translate('lw.mdmWin')}</span>
      </div>
      <BigValue text={translate(text)} tone={tone} colour={red ? 'var(--err)' : state === 'unknown' ? 'var(--muted)' : 'var(--accent)'} />
      {sub && <div className="cap">{translate(sub)}</div>}
    </section>
  );
}

interface BitLockerCardProps {
  checks: SecurityCheck[] | null;
  mac: boolean;
  /** False on a computer known to run another system, where there is no BitLocker and no key to ask for. */
  windows: boolean;
}

export function BitLockerCard({ checks, mac, windows }: BitLockerCardProps) {
  const check = checks?.find((c) => c.id === 'bitlocker');
  const here = mac || windows;
  return (
    <section className="card" data-bitlocker="">
      <div className="row gap12">
        <IconSquare name="shield" colour={here ? GREEN : NEUTRAL} size={36} iconSize={18} radius={10} />
        <span style={{ fontWeight: 700 }}>BitLocker</span>
      </div>
      <BigValue
        text={check ? checkStatusView(check, mac, windows).text : '–'}
        tone={here ? 'ok' : 'na'}
        colour={here ? 'var(--accent)' : 'var(--muted)'}
      />
      {here && <div className="cap">{translate('lw.blSub')}</div>}
    </section>
  );
}
