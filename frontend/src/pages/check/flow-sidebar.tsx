import { translate } from '../../i18n/translate';
import type { ManualResults } from '../../report/report';
import { Icon } from '../../ui/icon';
import { AUTO_ITEMS, itemDone, type FlowReadings } from './flow-readings';

interface FlowSidebarProps {
  readings: FlowReadings;
  tests: string[];
  step: number;
}

const ACCENT = { color: 'var(--accent)' };

function testIcon(result: ManualResults[string] | undefined, current: boolean) {
  if (result === 'pass' || result === 'none') return <Icon name="check" size={16} style={ACCENT} />;
  if (result === 'fail') return <Icon name="err" size={16} className="err-ink" />;
  if (result === 'skip' || result === 'absent') return <Icon name="na" size={16} />;
  return <Icon name={current ? 'chev' : 'clock'} size={16} />;
}

/** What runs by itself, then what the user tries, each with its state. */
export function FlowSidebar({ readings, tests, step }: FlowSidebarProps) {
  return (
    <aside className="flow-steps">
      <div style={{ fontWeight: 700 }}>{translate('flow.bg')}</div>
      {AUTO_ITEMS.map((item) => {
        const done = itemDone(item, readings);
        return (
          <div key={item} className={done ? 'row gap8' : 'row gap8 muted'} data-auto={item} data-done={done}>
            <Icon name={done ? 'check' : 'clock'} size={16} style={done ? ACCENT : undefined} />
            {translate(`flow.auto.${item}`)}
          </div>
        );
      })}
      {tests.length > 0 && <div style={{ fontWeight: 700, marginTop: 8 }}>{translate('flow.try')}</div>}
      {tests.map((id, i) => {
        const result = readings.manual[id];
        const current = i === step;
        const style = current ? { fontWeight: 700 } : undefined;
        return (
          <div key={id} className={current || result ? 'row gap8' : 'row gap8 muted'} style={style} data-try={id}>
            {testIcon(result, current)}
            {translate(`t.${id}`)}
          </div>
        );
      })}
    </aside>
  );
}
