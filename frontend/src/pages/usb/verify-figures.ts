import type { UsbSpeed, VerifyStatus } from '../../bridge/records';

export const DEFAULT_WRITE_MBS = 30;
export const DEFAULT_READ_MBS = 90;

/** Whole minutes a verification of `freeBytes` takes, at the measured speeds when there are any. */
export function verifyMinutes(freeBytes: number, speed: UsbSpeed | null): number {
  const mb = freeBytes / 1e6;
  const w = speed?.write_mbs || DEFAULT_WRITE_MBS;
  const r = speed?.read_mbs || DEFAULT_READ_MBS;
  return Math.max(1, Math.floor((mb / w + mb / r) / 60 + 0.5));
}

/** Writing fills the first half of the bar, reading back the second. */
export function verifyProgress(s: VerifyStatus): number {
  if (!s.target_bytes) return 0;
  if (s.phase === 'write') return (s.written_bytes / s.target_bytes / 2) * 100;
  return (0.5 + (s.verified_bytes + s.bad_bytes) / Math.max(1, s.written_bytes) / 2) * 100;
}

export type VerifyOutcome =
  | { kind: 'running' }
  | { kind: 'fake'; real: number; bad: number }
  | { kind: 'real'; verified: number }
  | { kind: 'cancelled' }
  | { kind: 'failed'; key: string };

/**
 * What a status says about the drive. A run that could not set up its test files read nothing
 * back, so it judges nothing: it is told as a failure, never as a real or fake drive.
 */
export function verifyOutcome(s: VerifyStatus): VerifyOutcome {
  if (s.running) return { kind: 'running' };
  if (s.phase === 'cancelled') return { kind: 'cancelled' };
  if (s.phase !== 'done') return { kind: 'failed', key: s.error === 'no_space' ? 'usb.err.no_space' : 'usb.err.io' };
  if (s.bad_bytes > 0 || (s.error ?? '').startsWith('write_error')) {
    return { kind: 'fake', real: s.first_bad_at ?? s.written_bytes, bad: s.bad_bytes };
  }
  return { kind: 'real', verified: s.verified_bytes };
}
