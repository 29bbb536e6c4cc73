const MONTH_MS = 2_630_016_000;

/** Whole months (30.44 days) from a date text to now; a bare date counts as midnight UTC. */
export function monthsSince(text: string | null | undefined, now: number = Date.now()): number | null {
  if (!text) return null;
  const at = Date.parse(text);
  if (Number.isNaN(at)) return null;
  return Math.max(0, Math.floor((now - at) / MONTH_MS));
}
