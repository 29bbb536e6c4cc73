/** What a card shows for a value not there: "…" while its reading runs, "–" once it answered without one. */
export const pendingText = (answered = false): string => (answered ? '–' : '…');
