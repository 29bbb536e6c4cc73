import { useEffect, useRef } from 'react';
import type { DeepInfo, DeviceInfo } from '../../bridge/records';
import { TestSwitch } from '../../hands-on/test-switch';
import { translate } from '../../i18n/translate';
import { ProgressBar } from '../../report/progress-bar';
import type { Report } from '../../report/report';
import { AutoPanel } from './auto-panel';
import { FlowSidebar } from './flow-sidebar';
import { currentStep, minutesLeft, stepTotal } from './flow-steps';
import { PurposePicker } from './purpose-picker';
import { useCheckFlow } from './use-check-flow';

export interface GuidedCheckProps {
  device: DeviceInfo;
  deep: DeepInfo | null;
  purpose: string;
  reqCode?: string | null;
  onFinish: (report: Report) => void;
  onCancel: () => void;
}

// A test that takes every key keeps the focus off its buttons.
const FIRST_CONTROL = 'button:not([disabled]), input, select, textarea, [tabindex]:not([tabindex="-1"])';

/** On each new step, the focus goes to its first control rather than falling to the page. */
function useStepFocus(step: number) {
  const panel = useRef<HTMLElement>(null);
  useEffect(() => {
    const root = panel.current;
    if (!root || step < 0 || root.querySelector('[data-keys-taken]')) return;
    root.querySelector<HTMLElement>(FIRST_CONTROL)?.focus();
  }, [step]);
  return panel;
}

export function GuidedCheck(props: GuidedCheckProps) {
  const { readings, step, tests, answer, pick } = useCheckFlow(props);
  const panel = useStepFocus(step);
  const position = { step, tests: tests.length, purpose: props.purpose };
  const total = stepTotal(position);
  const now = currentStep(position);
  const header = `${translate('flow.step', { i: String(now), n: String(total) })} · ${translate('flow.left', { m: String(minutesLeft(position)) })}`;
  return (
    <div className="flow" data-flow-step={step}>
      <FlowSidebar readings={readings} device={props.device} tests={tests} step={step} />
      <div className="flow-main stack gap12">
        <div className="row gap8" style={{ justifyContent: 'space-between' }}>
          <span className="muted" data-step-text="">{header}</span>
          <button type="button" className="btn ghost" style={{ minHeight: 0, padding: 0 }} data-stop="" onClick={props.onCancel}>
            {translate('flow.stop')}
          </button>
        </div>
        <ProgressBar value={(now - 1) / total} />
        <section className="card panel" ref={panel}>
          {step < 0 && <AutoPanel readings={readings} />}
          {step >= 0 && step < tests.length && (
            <TestSwitch id={tests[step]} mac={props.device.platform === 'macos'} onDone={(r) => answer(step, r)} stop={{ text: translate('flow.stop'), run: props.onCancel }} />
          )}
          {step >= tests.length && <PurposePicker onPick={pick} />}
        </section>
      </div>
    </div>
  );
}
