import { translate } from '../i18n/translate';

interface ItemTabsProps {
  tabs: { id: string; label: string }[];
  current: string;
  navigate: (id: string) => void;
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
