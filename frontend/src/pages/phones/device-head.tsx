import type { ReactNode } from 'react';
import { translate } from '../../i18n/translate';
import { RingGauge } from '../../ui/display/ring-gauge';
import { Icon } from '../../ui/icon';
import { healthInk, ringColour } from './health-look';

interface DeviceHeadProps {
  health: number | null;
  ring: number;
  centre: string;
  model: string;
  caption: (string | null | undefined)[];
  healthText: string;
  onReport: () => void;
}

/** The ring of a phone's battery, its name and facts, and the button that makes its report. */
export function DeviceHead({ health, ring, centre, model, caption, healthText, onReport }: DeviceHeadProps): ReactNode {
  return (
    <div className="row gap16" style={{ flexWrap: 'wrap' }}>
      <RingGauge value={ring} size={110} stroke={11} colour={ringColour(health)}>
        <span style={{ fontWeight: 700, fontSize: 28 }} data-ring-centre="">{centre}</span>
        <span className="cap">%</span>
      </RingGauge>
      <div className="stack gap8 grow" style={{ minWidth: 220 }}>
        <strong style={{ fontSize: 20 }}>{model}</strong>
        <span className="cap">{caption.filter((p) => p).join(' · ')}</span>
        <strong style={{ color: healthInk(health) }} data-health="">{healthText}</strong>
        <button type="button" className="btn primary" style={{ alignSelf: 'flex-start' }} onClick={onReport} data-make-report="">
          <Icon name="report" size={16} />
          {translate('ic.report')}
        </button>
      </div>
    </div>
  );
}

export function WarnCard({ title, text }: { title: string; text: string }) {
  return (
    <section className="card warn stack gap8" data-device-warning="">
      <strong>{title}</strong>
      <span className="cap">{text}</span>
    </section>
  );
}
