/** Step -1 is the automatic phase, 0 to n-1 the tests, n the purpose question. */
export interface StepPosition {
  step: number;
  tests: number;
  purpose: string;
}

export const stepTotal = ({ tests, purpose }: StepPosition): number => tests + 1 + (purpose === 'deep' ? 1 : 0);

export const currentStep = ({ step }: StepPosition): number => (step < 0 ? 1 : step + 2);

/** About 0.7 of a minute per step still to go, at least one; computed in tenths so halves round up. */
export function minutesLeft({ step, tests }: StepPosition): number {
  return Math.max(1, Math.round(((tests - Math.max(0, step)) * 7) / 10));
}

/** The intro's estimate: two minutes and about 0.7 of a minute a test, halves rounding up. */
export const introMinutes = (tests: number): number => Math.round((20 + tests * 7) / 10);
