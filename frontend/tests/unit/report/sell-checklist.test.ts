import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { SecurityCheck } from '../../../src/bridge/records';
import { setLang } from '../../../src/i18n/translate';
import type { Report } from '../../../src/report/report';
import { sellLine } from '../../../src/report/sell-checklist';

const check = (id: string, status: string): SecurityCheck => ({ id, status, detail: '', source: 'auto' });
const windows = (purpose: string, checks: SecurityCheck[], sell?: Report['sell']) =>
  ({ purpose, device: { platform: 'windows' }, checks, ...(sell ? { sell } : {}) }) as Report;
const cleanPc = [check('entra_ad', 'not_detected'), check('mdm', 'not_detected'), check('bitlocker', 'on'), check('defender', 'on')];

beforeEach(() => setLang('en'));
afterEach(() => setLang('vi'));

describe('selling checklist', () => {
  it.each([
    ['a clean computer has every step done', cleanPc, { name: '2/2 steps done', tone: 'ok', icon: 'check' }],
    [
      'company management still on leaves its steps open, named beneath',
      [check('entra_ad', 'detected'), check('mdm', 'detected'), check('bitlocker', 'off')],
      { name: '0/2 steps done', sub: 'Entra ID / domain, MDM / Intune', tone: 'na', icon: 'na' },
    ],
    [
      'a step that could not be read is no step to take',
      [check('entra_ad', 'unknown'), check('mdm', 'not_detected')],
      { name: '1/1 steps done', tone: 'ok', icon: 'check' },
    ],
  ])('fresh "ready to sell" report: %s', (_, checks, expected) => {
    expect(sellLine(windows('sell', checks))).toEqual({ key: 'sell', text: '', ...expected });
  });

  it('a Mac counts Find My too and names its own management check', () => {
    const mac = { purpose: 'sell', device: { platform: 'macos' }, checks: [check('activation_lock', 'detected'), check('mdm', 'not_detected'), check('sip', 'on')] } as Report;
    expect(sellLine(mac)).toMatchObject({ name: '1/2 steps done', sub: 'Activation Lock' });
  });

  it.each([
    ['another purpose', windows('buy', cleanPc)],
    ['a selling report whose checks could not be read', windows('sell', [])],
    ['a computer with neither management nor a work account read', windows('sell', [check('entra_ad', 'unknown'), check('mdm', 'needs_admin')])],
  ])('none for %s', (_, report) => {
    expect(sellLine(report)).toBeNull();
  });

  it.each([
    ['all done', { done: ['a', 'b', 'c'], total: 3 }, '3/3 steps done', 'ok'],
    ['some left', { done: ['a'], total: 3 }, '1/3 steps done', 'na'],
  ])('an older report keeps its stored checklist (%s), whatever its purpose', (_, sell, name, tone) => {
    expect(sellLine(windows('deep', cleanPc, sell))).toEqual({ key: 'sell', name, tone, icon: tone === 'ok' ? 'check' : 'na', text: '' });
  });
});
