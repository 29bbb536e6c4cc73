import type { InventoryRow, InventorySection } from '../../bridge/records';
import type { SpecRow } from '../../hardware/cpu-board-rows';
import { rowText, translate } from '../../i18n/translate';
import { InfoCard } from '../../ui/display/info-card';
import { InfoRow } from '../../ui/display/info-row';
import { SECTION_ICONS } from '../../ui/display/section-icons';

const HIDDEN_ROWS = new Set(['d.os', 'd.firmware']);

/** The section's rows the specs page shows; the software card holds the system and firmware lines. */
export function shownRows(section: InventorySection) {
  return section.rows.filter((r) => !HIDDEN_ROWS.has(r.key));
}

/** Inventory rows as label and value lines. */
export function hardwareRowsText(rows: InventoryRow[]) {
  return rows.map((r, i) => <InfoRow key={i} label={translate(r.key)} value={rowText(r)} />);
}

export function SectionCard({ section, extra }: { section: InventorySection; extra: SpecRow[] }) {
  return (
    <InfoCard icon={SECTION_ICONS[section.id] ?? 'info'} title={translate(`sec.${section.id}`)}>
      {hardwareRowsText(shownRows(section))}
      {extra.map(([label, value]) => (
        <InfoRow key={label} label={label} value={value} />
      ))}
    </InfoCard>
  );
}
