// Settings pages that only Windows has: on any other system open_system answers false for them.
const WINDOWS_ONLY: ReadonlySet<string> = new Set(['storage', 'workaccess']);

/** Whether a button that opens this open_system target leads anywhere on the computer the window runs on. */
export function offersSystemPlace(target: string, ua: string = typeof navigator === 'undefined' ? '' : navigator.userAgent): boolean {
  return !WINDOWS_ONLY.has(target) || /\bWindows\b/.test(ua);
}
