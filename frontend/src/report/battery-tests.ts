import { readStoredList, writeStoredList } from './stored-list';

export type BatteryTestMode = 'light' | 'heavy';

/** One finished battery runtime test. */
export interface BatteryTestResult {
  at: string;
  mode: BatteryTestMode;
  hours: number;
  watts: number | null;
  mins: number;
}

export const BATTERY_TESTS_KEY = 'tarnel.battest.v1';
const MAX_TESTS = 10;

/** Stored results, newest first. */
export function loadBatteryTests(): BatteryTestResult[] {
  return readStoredList(BATTERY_TESTS_KEY) as BatteryTestResult[];
}

export function saveBatteryTest(result: BatteryTestResult): void {
  writeStoredList(BATTERY_TESTS_KEY, [result, ...loadBatteryTests()].slice(0, MAX_TESTS));
}
