import type { TextTable, TextTables } from './lookup';
import { viBase } from './dictionaries/vi-base';
import * as assistant from './dictionaries/assistant';
import * as battery from './dictionaries/battery';
import * as checkFlow from './dictionaries/check-flow';
import * as crashes from './dictionaries/crashes';
import * as dashboard from './dictionaries/dashboard';
import * as handsOnTests from './dictionaries/hands-on-tests';
import * as inventory from './dictionaries/inventory';
import * as phones from './dictionaries/phones';
import * as remote from './dictionaries/remote';
import * as scoring from './dictionaries/scoring';
import * as security from './dictionaries/security';
import * as sharing from './dictionaries/sharing';
import * as shell from './dictionaries/shell';
import * as specs from './dictionaries/specs';
import * as status from './dictionaries/status';
import * as stock from './dictionaries/stock';
import * as storage from './dictionaries/storage';
import * as thermal from './dictionaries/thermal';
import * as usb from './dictionaries/usb';

export type AreaTexts = TextTables;

/** Every area's texts; an area adds its module here. */
export const areas: Readonly<Record<string, AreaTexts>> = {
  assistant,
  battery,
  checkFlow,
  crashes,
  dashboard,
  handsOnTests,
  inventory,
  phones,
  remote,
  scoring,
  security,
  sharing,
  shell,
  specs,
  status,
  stock,
  storage,
  thermal,
  usb,
};

function merge(pick: (area: AreaTexts) => TextTable, base: TextTable = {}): TextTable {
  return Object.assign({}, base, ...Object.values(areas).map(pick));
}

export const dictionary: TextTables = {
  en: merge((area) => area.en),
  vi: merge((area) => area.vi, viBase),
};

export { viBase };
