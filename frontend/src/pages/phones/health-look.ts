/** A battery health below 80 % is worn; an unknown health is not held against the device. */
export function healthGood(h: number | null): boolean {
  return h === null || h >= 80;
}

export function ringColour(h: number | null): string {
  if (h === null) return 'var(--line)';
  return healthGood(h) ? 'var(--accent)' : 'var(--warn)';
}

export const healthInk = (h: number | null) => (healthGood(h) ? 'var(--accent)' : 'var(--warn)');
