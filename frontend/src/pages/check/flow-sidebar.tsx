import { translate } from '../../i18n/translate';
import type { DeviceInfo } from '../../bridge/records';
import type { ManualResults } from '../../report/report';
import { Icon } from '../../ui/icon';
import { AUTO_ITEMS, itemDone, itemRead, type AutoItem, type FlowReadings } from './flow-readings';

interface FlowSidebarProps {
  readings: FlowReadings;
  device: DeviceInfo | null;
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

// A step that answered without reading its source is neither pending nor a pass.
function AutoRow({ item, readings, device }: { item: AutoItem; readings: FlowReadings; device: DeviceInfo | null }) {
  const done = itemDone(item, readings);
  const unread = done && !itemRead(item, readings, device);
  const label = translate(`flow.auto.${item}`);
  if (unread) {
    return (
      <div className="row gap8" data-auto={item} data-done={done} data-unread="">
        <Icon name="na" size={16} className="muted" />
        <span className="stack">
          {label}
          <span className="cap">{translate('st.notChecked')}</span>
        </span>
      </div>
    );
  }
  return (
    <div className={done ? 'row gap8' : 'row gap8 muted'} data-auto={item} data-done={done}>
      <Icon name={done ? 'check' : 'clock'} size={16} style={done ? ACCENT : undefined} />
      {label}
    </div>
  );
}

/** What runs by itself, then what the user tries, each with its state. */
export function FlowSidebar({ readings, device, tests, step }: FlowSidebarProps) {
  return (
    <aside className="flow-steps">
      <div style={{ fontWeight: 700 }}>{translate('flow.bg')}</div>
      {AUTO_ITEMS.map((item) => (
        <AutoRow key={item} item={item} readings={readings} device={device} />
      ))}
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
