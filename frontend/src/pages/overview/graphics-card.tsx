import { memo } from 'react';
import type { HardwareDetails, WinExtra } from '../../bridge/records';
import { rowText, translate } from '../../i18n/translate';
import { Icon } from '../../ui/icon';
import { StatCard } from '../../ui/display/stat-card';
import { pendingText } from './pending-text';

interface GraphicsCardProps {
  win: WinExtra | null;
  details: HardwareDetails | null;
  mac: boolean;
  unread?: boolean;
}

const section = (details: HardwareDetails | null, id: string) => details?.sections.find((s) => s.id === id)?.rows ?? [];

export function adapterLines({ win, details, mac }: GraphicsCardProps): string[] {
  const gpus = !mac ? (win?.gpus ?? []) : [];
  if (gpus.length > 0) {
    return gpus.map((g) => {
      const name = g.name.replace(/\(R\)|\(TM\)/g, '').trim();
      return g.refresh_hz != null ? `${name} · ${g.refresh_hz} Hz` : name;
    });
  }
  return section(details, 'gpu').map(rowText);
}

export const GraphicsCard = memo(function GraphicsCard(props: GraphicsCardProps) {
  const lines = adapterLines(props);
  const big = lines[0] ?? pendingText(props.details !== null || props.unread);
  return (
    <StatCard testId="gpu" icon="gpu" colour="#16a34a" label={translate('ov3.gpu')} big={big} sub={lines.slice(1).join(' · ') || null}>
      {section(props.details, 'display').map((row, i) => (
        <div key={`${row.key}-${i}`} className="cap row" style={{ gap: 6 }}>
          <Icon name="display" size={13} />
          {rowText(row)}
        </div>
      ))}
    </StatCard>
  );
});
