import { translate } from '../i18n/translate';
import type { SecurityCheck } from '../bridge/records';

export type Tone = 'ok' | 'warn' | 'err' | 'na' | 'info';
export type StatusIcon = 'check' | 'warn' | 'err' | 'na' | 'info';

export interface StatusView {
  label: string;
  tone: Tone;
  icon: StatusIcon;
  text: string;
}

/** The checks that belong to the lock group, in the order they are shown. */
export const LOCK_IDS = ['activation_lock', 'mdm', 'sip', 'entra_ad', 'bitlocker'];

const STATUS_TABLE: Record<string, [Tone, StatusIcon, string]> = {
  not_detected: ['na', 'na', 'st.notDetected'],
  detected: ['warn', 'warn', 'st.detected'],
  on: ['ok', 'check', 'st.on'],
  off: ['warn', 'warn', 'st.off'],
  needs_admin: ['na', 'info', 'st.needsAdmin'],
  warn: ['err', 'err', 'st.mdmBypass'],
  unknown: ['na', 'na', 'st.unknown'],
};

type CheckFields = Pick<SecurityCheck, 'id' | 'status' | 'detail'>;

// Checks only Windows has: elsewhere they cannot be read because they do not exist there.
const WINDOWS_ONLY = ['entra_ad', 'mdm', 'bitlocker', 'defender'];

/** `windows` is whether the checked computer runs Windows (true unless known otherwise). */
export function checkStatusView(check: CheckFields, mac: boolean, windows = true): StatusView {
  let [tone, icon, text] = STATUS_TABLE[check.status] ?? STATUS_TABLE.unknown;
  if (check.id === 'activation_lock' && check.status === 'detected') text = 'st.alOn';
  if (!mac && check.id === 'bitlocker') {
    if (check.status === 'on') tone = 'info';
    if (check.status === 'off') [tone, icon] = ['na', 'na'];
    if (check.detail === 'encrypted_protection_off') text = 'st.blSuspended';
    if (check.status === 'unknown') text = 'st.blNone';
  }
  const unread = !Object.hasOwn(STATUS_TABLE, check.status) || check.status === 'unknown';
  if (!mac && !windows && unread && WINDOWS_ONLY.includes(check.id)) [tone, icon, text] = ['na', 'na', 'st.notHere'];
  const label = check.id === 'mdm' && !mac ? 'check.mdm_win' : `check.${check.id}`;
  return { label: translate(label), tone, icon, text: translate(text) };
}
