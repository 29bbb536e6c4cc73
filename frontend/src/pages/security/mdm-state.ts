import type { SecurityCheck } from '../../bridge/records';

export type MdmState = 'reading' | 'managed' | 'bypassed' | 'unknown' | 'clean';

// Statuses that say nothing about management: the reader could not check, or wrote a word it does not define.
const UNREAD = new Set(['unknown', 'needs_admin']);
const KNOWN = new Set(['detected', 'not_detected', 'on', 'off', 'warn', ...UNREAD]);

/**
 * The lock page's management state. A check the reader could not make is unknown, never clean; so is a
 * check missing from an answered list, which will not come later.
 */
export function mdmState(checks: SecurityCheck[] | null): MdmState {
  if (checks === null) return 'reading';
  const status = checks.find((c) => c.id === 'mdm')?.status;
  if (status === undefined) return 'unknown';
  if (status === 'detected') return 'managed';
  if (status === 'warn') return 'bypassed';
  if (UNREAD.has(status) || !KNOWN.has(status)) return 'unknown';
  return 'clean';
}

export const MDM_RED: ReadonlySet<MdmState> = new Set(['managed', 'bypassed']);

/** Text and caption keys; an unknown state has no caption, as nothing was found either way. */
export function mdmTexts(state: MdmState): { text: string; sub: string | null } {
  if (state === 'unknown') return { text: 'st.unknown', sub: null };
  return { text: `lw.${state}`, sub: `lw.${state}Sub` };
}
