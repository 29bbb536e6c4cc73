import type { DeepInfo, DeviceInfo, HardwareDetails } from '../../bridge/records';
import { translate } from '../../i18n/translate';
import { InfoCard } from '../../ui/display/info-card';
import { insightsFor } from '../insights';

interface InsightsCardProps {
  device: DeviceInfo;
  details: HardwareDetails | null;
  deep: DeepInfo | null;
  /** Lines added after the insights. */
  more?: string[];
}

export function InsightsCard({ device, details, deep, more = [] }: InsightsCardProps) {
  const lines = [...insightsFor(device, details, deep).map((i) => translate(i.key, i.vars)), ...more];
  if (lines.length === 0) return null;
  return (
    <InfoCard icon="sparkle" title={translate('ins.title')}>
      {lines.map((line, i) => (
        <div key={i} style={{ fontSize: 13 }}>
          {`• ${line}`}
        </div>
      ))}
    </InfoCard>
  );
}
