export const INSTALL_KEY = 'tarnel.install.v1';
export const CONSENT_KEY = 'tarnel.aiConsent.v1';

/** A random id kept per machine; without storage, a fresh one each call. */
export function getInstallId(): string {
  try {
    const stored = localStorage.getItem(INSTALL_KEY);
    if (stored) return stored;
    const id = crypto.randomUUID();
    localStorage.setItem(INSTALL_KEY, id);
    return id;
  } catch {
    return crypto.randomUUID();
  }
}

export function hasConsent(): boolean {
  try {
    return localStorage.getItem(CONSENT_KEY) === '1';
  } catch {
    return false;
  }
}

export function giveConsent(): void {
  try {
    localStorage.setItem(CONSENT_KEY, '1');
  } catch {
    // The page is shown all the same; consent is asked again next time.
  }
}
