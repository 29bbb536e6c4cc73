import { Fragment } from 'react';
import type { RamStick } from '../../bridge/records';
import { translate } from '../../i18n/translate';
import { InfoCard } from '../../ui/display/info-card';

function caption(s: RamStick): string {
  let text = s.slot;
  if (s.configured != null && s.configured !== s.speed) text += ` · ${translate('up.runsAt', { s: s.configured })}`;
  if (s.part?.trim()) text += ` · ${s.part.trim()}`;
  return text;
}

export function RamCard({ ram, free }: { ram: RamStick[]; free: number }) {
  return (
    <InfoCard icon="memory" title={translate('up.ramSticks')} colour="#9333ea">
      {ram.map((s, i) => (
        <Fragment key={i}>
          {i > 0 && <hr style={{ border: 0, borderTop: '1px solid var(--line)', margin: '4px 0', width: '100%' }} />}
          <div data-ram-stick={i}>
            <div style={{ fontWeight: 700, fontSize: 13 }}>
              {`${s.capacity_gb} GB · ${s.maker || '?'}${s.speed != null ? ` · ${s.speed} MT/s` : ''}`}
            </div>
            <div style={{ fontSize: 12 }} className="muted">{caption(s)}</div>
          </div>
        </Fragment>
      ))}
      {free > 0 && <div className="cap">{translate('up.freeSlots', { n: free })}</div>}
    </InfoCard>
  );
}
