/**
 * Puts a text that is still being fetched on the clipboard. The web view lets only a click write,
 * and an answer from the host arrives after the click has ended, so the pending text goes into a
 * clipboard item that is written within the click. False when the text is empty, its fetch fails
 * or the clipboard refuses.
 */
export async function copyPending(text: Promise<string | null>): Promise<boolean> {
  const clipboard = typeof navigator === 'undefined' ? undefined : navigator.clipboard;
  if (!clipboard) return false;
  const ready = text.then((t) => {
    if (!t) throw new Error('nothing to copy');
    return t;
  });
  try {
    if (typeof ClipboardItem === 'function' && typeof clipboard.write === 'function') {
      const blob = ready.then((t) => new Blob([t], { type: 'text/plain' }));
      await clipboard.write([new ClipboardItem({ 'text/plain': blob })]);
    } else {
      await clipboard.writeText(await ready);
    }
    return true;
  } catch {
    return false;
  }
}

/** Puts a text on the clipboard; false without clipboard access or when it refuses. */
export async function copyText(text: string): Promise<boolean> {
  const clipboard = typeof navigator === 'undefined' ? undefined : navigator.clipboard;
  if (!clipboard || typeof clipboard.writeText !== 'function') return false;
  try {
    await clipboard.writeText(text);
    return true;
  } catch {
    return false;
  }
}
