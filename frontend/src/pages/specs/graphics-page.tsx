import { useContext } from 'react';
import type { GpuInfo, HardwareDetails, WinExtra } from '../../bridge/records';
import type { Unread } from '../page-props';
import { hardwareRowsText } from './section-card';
import { formatNumber, translate } from '../../i18n/translate';
import { vramText } from '../../hardware/spec-numbers';
import { compactContext } from '../../ui/display/compact-context';
import { InfoCard } from '../../ui/display/info-card';
import { InfoRow } from '../../ui/display/info-row';
import { PageHeader } from '../../ui/display/page-header';
import { LoadingCard } from '../../ui/display/waiting-card';
import { adapterColour, dedicatedGpu, shortGpuName } from './dedicated-gpu';
import { SUMMARY_GRID, SummaryCard, TWO_COLUMNS } from './summary-card';

function Summaries({ win }: { win: WinExtra }) {
  const dgpu = dedicatedGpu(win.gpus);
  const refresh = win.gpus.find((g) => g.refresh_hz);
  const nv = win.nvidia;
  const maxHz = refresh?.max_refresh_hz && refresh.max_refresh_hz !== refresh.refresh_hz
    ? ` · ${translate('gfx.maxHz', { hz: refresh.max_refresh_hz })}` : '';
  return (
    <div style={SUMMARY_GRID}>
      <SummaryCard id="dgpu" label={translate('gfx.dgpu')} size={24}
        value={dgpu ? shortGpuName(dgpu.name) : translate('gfx.noDgpu')}
        sub={dgpu?.vram_mb ? `${formatNumber(dgpu.vram_mb / 1024)} GB VRAM` : translate('gfx.igpuOnly')} />
      <SummaryCard id="refresh" label={translate('gfx.refresh')} size={24}
        value={refresh ? `${refresh.refresh_hz} Hz` : '–'} sub={(refresh?.resolution ?? '') + maxHz} />
      <SummaryCard id="temp" label={translate('gfx.temp')} size={24}
        value={nv?.temp_c != null ? `${nv.temp_c}°C` : '–'}
        sub={nv ? `${nv.clock_mhz ?? '–'} MHz · ${translate('gfx.load')} ${nv.util_pct ?? 0}%` : translate('gfx.noNv')} />
    </div>
  );
}

function AdapterCard({ gpu }: { gpu: GpuInfo }) {
  return (
    <InfoCard icon="gpu" title={gpu.name} colour={adapterColour(gpu.name)}>
      {gpu.vram_mb != null && <InfoRow label="VRAM" value={vramText(gpu.vram_mb)} />}
      {gpu.driver && <InfoRow label={translate('gfx.driver')} value={gpu.driver} />}
      {gpu.driver_date && <InfoRow label={translate('gfx.driverDate')} value={gpu.driver_date} />}
      {gpu.refresh_hz != null && (
        <InfoRow label={translate('gfx.refresh')} value={`${gpu.refresh_hz} Hz${gpu.resolution ? ` · ${gpu.resolution}` : ''}`} />
      )}
    </InfoCard>
  );
}

interface GraphicsPageProps {
  win: WinExtra | null;
  details: HardwareDetails | null;
  unread?: Unread;
}

export function GraphicsPage({ win, details, unread }: GraphicsPageProps) {
  const compact = useContext(compactContext);
  if (!win) return <LoadingCard unread={unread?.win} />;
  const display = details?.sections.find((s) => s.id === 'display');
  return (
    <div className="stack gap16">
      <PageHeader eyebrow={translate('gfx.eyebrow')} title={translate('nav.graphics')} />
      <Summaries win={win} />
      <div className="masonry" style={TWO_COLUMNS}>
        {win.gpus.map((g, i) => (
          <AdapterCard key={i} gpu={g} />
        ))}
        {!compact && display && display.rows.length > 0 && (
          <InfoCard icon="display" title={translate('sec.display')}>{hardwareRowsText(display.rows)}</InfoCard>
        )}
        <InfoCard icon="info" title={translate('gfx.tipsTitle')}>
          {['gfx.tip1', 'gfx.tip2', 'gfx.tip3'].map((k) => (
            <div key={k} style={{ fontSize: 13 }}>{`• ${translate(k)}`}</div>
          ))}
        </InfoCard>
      </div>
    </div>
  );
}
