export type TextTable = Readonly<Record<string, string>>;

export interface TextTables {
  en: TextTable;
  vi: TextTable;
}

export type PlaceholderValues = Readonly<Record<string, string | number>>;

const has = (table: TextTable, key: string) => Object.prototype.hasOwnProperty.call(table, key);

/** English only when asked for; Vietnamese is the fallback of every language. */
export function lookupText(tables: TextTables, lang: string, key: string): string | undefined {
  if (lang === 'en' && has(tables.en, key)) return tables.en[key];
  if (has(tables.vi, key)) return tables.vi[key];
  return undefined;
}

export function fillPlaceholders(text: string, vars?: PlaceholderValues): string {
  if (!vars) return text;
  let out = text;
  for (const [name, value] of Object.entries(vars)) {
    out = out.split(`{${name}}`).join(String(value));
  }
  return out;
}
