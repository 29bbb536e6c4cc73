import { translate } from '../i18n/translate';
import type { PageId } from '../pages/page-id';

interface ItemTabsProps {
  tabs: { id: PageId; label: string }[];
  current: PageId;
  navigate: (id: PageId) => void;
}

/** The pill row of an item whose tabs are shown one at a time. */
export function ItemTabs({ tabs, current, navigate }: ItemTabsProps) {
  return (
    <div className="tabs-pill no-print">
      {tabs.map((tab) => (
        <button
          key={tab.id}
          type="button"
          className={tab.id === current ? 'on' : undefined}
          aria-current={tab.id === current ? 'page' : undefined}
          data-tab={tab.id}
          onClick={() => navigate(tab.id)}
        >
          {translate(tab.label)}
        </button>
      ))}
    </div>
  );
}
