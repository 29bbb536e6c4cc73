import type { LiveState } from './live-store';
import { useLiveValue } from './live-context';

/** A text that follows the live samples by itself, so that a new figure draws nothing around it. */
export function LiveText({ pick }: { pick: (state: LiveState) => string | null }) {
  return useLiveValue(pick);
}
