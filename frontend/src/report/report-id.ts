let lastIssuedMs = 0;

export function reportIdAt(ms: number): string {
  return `TN-${ms.toString(36).toUpperCase()}`;
}

/** "TN-" and the creation time in base 36; a second report in the same millisecond takes the next one, so ids never collide. */
export function newReportId(now: number = Date.now()): string {
  lastIssuedMs = Math.max(now, lastIssuedMs + 1);
  return reportIdAt(lastIssuedMs);
}
