import type { TextTable } from './lookup';

/** Each area's English texts, by file. */
export const enAreas = import.meta.glob<TextTable>('./dictionaries/en/*.ts', { eager: true, import: 'texts' });

export const enTexts: TextTable = Object.assign({}, ...Object.values(enAreas));
