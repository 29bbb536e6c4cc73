import type { CableDevice } from '../bridge/records';

export interface CableStep {
  /** The ids of this answer, to compare the next answer with. */
  seen: string[];
  /** The first device that was not there before; never on the first answer. */
  notice: CableDevice | null;
}

export function cableStep(previous: readonly string[] | null, answer: readonly CableDevice[]): CableStep {
  const seen = answer.map((d) => d.id);
  if (previous === null) return { seen, notice: null };
  const known = new Set(previous);
  return { seen, notice: answer.find((d) => !known.has(d.id)) ?? null };
}
