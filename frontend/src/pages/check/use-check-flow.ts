import { useEffect, useMemo, useRef, useState } from 'react';
import { deepInfo, hardwareDetails, securityChecks, softwareUpdates, systemCrashes, winExtra } from '../../bridge/commands';
import type { DeepInfo, DeviceInfo } from '../../bridge/records';
import type { ManualResult, Report } from '../../report/report';
import { buildReport } from './build-report';
import { FALLBACK_DETAILS, isReady, testList, type FlowReadings } from './flow-readings';
import { measure } from './measurements';

const FIRST_TEST_AFTER_MS = 900;

export interface FlowInput {
  device: DeviceInfo;
  deep: DeepInfo | null;
  purpose: string;
  reqCode?: string | null;
  onFinish: (report: Report) => void;
}

type Put = <K extends keyof FlowReadings>(key: K, value: FlowReadings[K]) => void;

function startReadings(put: Put, askDeep: boolean): void {
  softwareUpdates().then((v) => v && put('software', v), () => undefined);
  winExtra().then((v) => put('win', v ?? null), () => put('win', null));
  systemCrashes().then((v) => put('crashes', v ?? null), () => put('crashes', null));
  if (askDeep) deepInfo().then((v) => v && put('deep', v), () => undefined);
  const { bench, net } = measure();
  void bench.then((b) => put('bench', b));
  void net.then((n) => put('net', n));
  hardwareDetails().then((v) => put('details', v ?? FALLBACK_DETAILS), () => put('details', FALLBACK_DETAILS));
  securityChecks().then((v) => put('checks', v ?? []), () => put('checks', []));
}

/** The guided check's readings, its step and the answers that move it on. */
export function useCheckFlow({ device, deep, purpose, reqCode, onFinish }: FlowInput) {
  const [readings, setReadings] = useState<FlowReadings>(() => ({ deep, manual: {} }));
  const [step, setStep] = useState(-1);
  const [askDeep] = useState(deep === null);
  const finished = useRef(false);

  useEffect(() => {
    let left = false;
    startReadings((key, value) => {
      if (!left) setReadings((r) => ({ ...r, [key]: value }));
    }, askDeep);
    // Calls still running cannot be cancelled; their answers are dropped.
    return () => {
      left = true;
    };
  }, [askDeep]);

  const ready = isReady(readings);
  useEffect(() => {
    if (!ready || step !== -1) return;
    const timer = setTimeout(() => setStep(0), FIRST_TEST_AFTER_MS);
    return () => clearTimeout(timer);
  }, [ready, step]);

  const tests = useMemo(() => testList(readings.details, device), [readings.details, device]);

  const finish = (chosen: string, manual = readings.manual) => {
    if (finished.current) return;
    finished.current = true;
    onFinish(buildReport({ ...readings, manual }, device, chosen, reqCode));
  };

  const answer = (index: number, result: ManualResult) => {
    if (finished.current || index !== step) return;
    const manual = { ...readings.manual, [tests[index]]: result };
    setReadings((r) => ({ ...r, manual }));
    if (index + 1 < tests.length) setStep(index + 1);
    else if (purpose === 'deep') setStep(tests.length);
    else finish(purpose, manual);
  };

  return { readings, step, tests, answer, pick: (chosen: string) => finish(chosen) };
}
