import { viBase } from './dictionaries/vi-base';
import type { TextTable } from './lookup';

/** Each area's Vietnamese texts, by file. */
export const viAreas = import.meta.glob<TextTable>('./dictionaries/vi/*.ts', { eager: true, import: 'texts' });

export const viTexts: TextTable = Object.assign({}, viBase, ...Object.values(viAreas));
