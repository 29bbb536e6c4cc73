/**
 * The address when it is a well-formed https address, else null: a link from a fake or compromised
 * service is never stored, shown, opened or drawn as a QR code in any other form.
 */
export function httpsAddress(text: unknown): string | null {
  if (typeof text !== 'string' || text.length > 2048) return null;
  try {
    const url = new URL(text);
    return url.protocol === 'https:' && url.hostname !== '' && url.username === '' && url.password === '' ? url.href : null;
  } catch {
    return null;
  }
}
