import { isIpad } from '../bridge/host-calls';
import type { DeviceInfo } from '../bridge/records';
import type { ManualResult } from '../report/report';

export type { ManualResult };

/** A computer's hands-on tests, in the order they run. */
export const COMPUTER_TESTS = ['display', 'keyboard', 'pointer', 'speaker', 'mic', 'camera'] as const;

const ANDROID_TESTS = ['display', 'touch', 'speaker', 'mic', 'camera', 'vibrate', 'buttons'] as const;
const IOS_TESTS = ['parts', 'display', 'touch', 'speaker', 'mic', 'camera', 'vibrate'] as const;

/** The hands-on tests of a phone or tablet running the front end itself; null for a computer. */
export function phoneTests(device: DeviceInfo | null | undefined): readonly string[] | null {
  if (device?.platform === 'android') return ANDROID_TESTS;
  if (device?.platform !== 'ios') return null;
  return isIpad(device) ? IOS_TESTS.filter((id) => id !== 'vibrate') : IOS_TESTS;
}

export const TEST_ICONS: Readonly<Record<string, string>> = {
  display: 'display',
  keyboard: 'keyboard',
  pointer: 'pointer',
  speaker: 'speaker',
  mic: 'mic',
  camera: 'camera',
  touch: 'pointer',
  vibrate: 'bolt',
  buttons: 'keyboard',
  parts: 'cpu',
};

export interface TestProps {
  onDone: (result: ManualResult) => void;
}

/** A way to leave a test without answering: what it does and its words. */
export interface StopAction {
  text: string;
  run: () => void;
}
