import type { ManualResult } from '../report/report';

export type { ManualResult };

/** A computer's hands-on tests, in the order they run. */
export const COMPUTER_TESTS = ['display', 'keyboard', 'pointer', 'speaker', 'mic', 'camera'] as const;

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
