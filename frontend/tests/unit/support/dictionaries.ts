/**
 * Loads both languages' texts into the i18n modules now in the registry, so tests may switch language at will;
 * a test that resets the modules calls it again for the fresh ones.
 */
export async function loadDictionaries(): Promise<void> {
  const { loadDictionary } = await import('../../../src/i18n/dictionary');
  await Promise.all([loadDictionary('vi'), loadDictionary('en')]);
}
