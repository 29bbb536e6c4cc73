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
  try {
    const text = localStorage.getItem(BATTERY_TESTS_KEY);
    if (text === null) return [];
    const list: unknown = JSON.parse(text);
    return Array.isArray(list) ? (list as BatteryTestResult[]) : [];
  } catch {
    return [];
  }
}

export function saveBatteryTest(result: BatteryTestResult): void {
  try {
    localStorage.setItem(BATTERY_TESTS_KEY, JSON.stringify([result, ...loadBatteryTests()].slice(0, MAX_TESTS)));
  } catch {
    // Storage full or unavailable: the stored list stays as it was.
  }
}
