/**
 * The next answer with every part equal to the previous one's replaced by that part, so an answer
 * that repeats the last one is the same object, and a component given an unchanged part skips its
 * render. Plain JSON values only (objects, arrays, strings, numbers, booleans, null).
 */
export function shareEqual<T>(previous: unknown, next: T): T {
  if (Object.is(previous, next)) return previous as T;
  if (typeof previous !== 'object' || typeof next !== 'object' || previous === null || next === null) return next;
  if (Array.isArray(previous) !== Array.isArray(next)) return next;
  const before = previous as Record<string, unknown>;
  const after = next as Record<string, unknown>;
  const keys = Object.keys(after);
  const out: Record<string, unknown> = Array.isArray(next) ? ([] as unknown as Record<string, unknown>) : {};
  let same = keys.length === Object.keys(before).length;
  for (const key of keys) {
    out[key] = shareEqual(before[key], after[key]);
    same = same && Object.is(out[key], before[key]) && key in before;
  }
  return (same ? previous : out) as T;
}
