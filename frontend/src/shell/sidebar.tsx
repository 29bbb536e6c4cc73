import type { Report } from '../report/report';
import { gradeMark, isPartial } from '../score/summary-line';
import type { PageId } from '../pages/page-id';
import { translate } from '../i18n/translate';
import { agoText, unixSeconds } from '../ui/display/ago-text';
import { Icon } from '../ui/icon';
import { SETTINGS_ITEM, type NavGroups, type NavItem } from './nav-tree';

interface SidebarProps {
  groups: NavGroups;
  selected: string;
  navigate: (id: PageId) => void;
  badges: Record<string, string>;
  last: Report | null;
  openReport: (report: Report) => void;
}

function SideItem({ item, selected, badge, navigate }: { item: NavItem; selected: boolean; badge?: string; navigate: (id: PageId) => void }) {
  return (
    <button
      type="button"
      className={`si row gap8${selected ? ' sel' : ''}`}
      aria-current={selected ? 'page' : undefined}
      data-nav={item.id}
      onClick={() => navigate(item.id)}
    >
      <span className="ico" style={{ background: item.color }}>
        <Icon name={item.icon} size={14} />
      </span>
      <span className="grow">{translate(item.label)}</span>
      {badge && <span className="bdg bad">{badge}</span>}
    </button>
  );
}

function Brand({ last, openReport }: { last: Report | null; openReport: (report: Report) => void }) {
  const partial = last != null && isPartial(last);
  return (
    <div className="brand stack gap8">
      <div className="row gap8">
        <span className="row" style={{ width: 26, height: 26, borderRadius: 8, background: '#15803d', color: '#fff', justifyContent: 'center' }}>
          <Icon name="check" size={15} />
        </span>
        <b style={{ fontSize: 15 }}>
          Tarn<span style={{ color: 'var(--accent)' }}>el</span>
        </b>
      </div>
      {last ? (
        <button
          type="button"
          className="btn ghost"
          style={{ minHeight: 0, padding: 0, justifyContent: 'flex-start', ...(partial ? { color: 'var(--muted)' } : {}) }}
          data-last-tone={partial ? 'na' : 'ok'}
          onClick={() => openReport(last)}
        >
          {translate('sb.last', { ago: agoText(unixSeconds(last.createdAt)) })} · {last.grade} {last.score}{gradeMark(last)}
        </button>
      ) : (
        <span className="cap">{translate('sb.noReport')}</span>
      )}
    </div>
  );
}

export function Sidebar({ groups, selected, navigate, badges, last, openReport }: SidebarProps) {
  return (
    <nav className="side stack no-print">
      {groups.map((group, i) => (
        <div key={i} className="stack" style={i > 0 ? { borderTop: '1px solid var(--line)', marginTop: 6, paddingTop: 6 } : undefined}>
          {group.map((item) => (
            <SideItem key={item.id} item={item} selected={selected === item.id} badge={badges[item.id]} navigate={navigate} />
          ))}
        </div>
      ))}
      <div className="grow" />
      <SideItem item={SETTINGS_ITEM} selected={selected === SETTINGS_ITEM.id} navigate={navigate} />
      <Brand last={last} openReport={openReport} />
    </nav>
  );
}
