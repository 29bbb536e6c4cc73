import { useState } from 'react';
import type { DeviceInfo, SecurityCheck } from '../../bridge/records';
import { translate } from '../../i18n/translate';
import { loadStock } from '../../stock/stock-store';
import { PageHeader } from '../../ui/display/page-header';
import { StockListCard } from './stock-list-card';
import { ThisComputerCard } from './this-computer-card';

/** The inventory: this computer with its Add button, then the whole stock list. */
export function StockPage({ device, checks }: { device: DeviceInfo | null; checks: SecurityCheck[] | null }) {
  const [list, setList] = useState(loadStock);
  return (
    <div className="stack gap16" data-stock-page="">
      <PageHeader eyebrow={translate('stk.eyebrow')} title={translate('nav.stock')} />
      {device && <ThisComputerCard device={device} checks={checks} onAdded={setList} />}
      <StockListCard list={list} setList={setList} />
    </div>
  );
}
