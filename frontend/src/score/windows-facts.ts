import type { RamStick } from '../bridge/records';

const FRESH_INSTALL_MS = 259_200_000;

/** Two or more sticks from more than one maker (blank makers not counted). */
export function mixedRam(sticks: readonly RamStick[]): boolean {
  const makers = new Set(sticks.map((s) => (s.maker ?? '').toLowerCase()).filter((m) => m !== ''));
  return sticks.length >= 2 && makers.size > 1;
}

/** Windows installed less than three days before `now`; a date after `now` was misread, not installed. */
export function freshInstall(installDate: string | null | undefined, now: number): boolean {
  const installed = installDate ? Date.parse(installDate) : NaN;
  return !Number.isNaN(installed) && installed <= now && now - installed < FRESH_INSTALL_MS;
}
