/** A list kept in local storage; a missing, unreadable or non-list entry gives an empty list. */
export function readStoredList(key: string): unknown[] {
  try {
    const value: unknown = JSON.parse(localStorage.getItem(key) ?? '[]');
    return Array.isArray(value) ? value : [];
  } catch {
    return [];
  }
}

/** A full or blocked storage keeps the stored list as it was; the caller shows the list it computed. */
export function writeStoredList(key: string, list: readonly unknown[]): void {
  try {
    localStorage.setItem(key, JSON.stringify(list));
  } catch {
    // Nothing to do: the old list stays.
  }
}
