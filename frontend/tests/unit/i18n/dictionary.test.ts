import { describe, expect, it } from 'vitest';
import { viBase } from '../../../src/i18n/dictionaries/vi-base';
import { enAreas, enTexts } from '../../../src/i18n/en-texts';
import { viAreas, viTexts } from '../../../src/i18n/vi-texts';
import { AUTO_ITEMS } from '../../../src/pages/check/flow-readings';
import { AUTO_CHECKS } from '../../../src/report/report';

const dictionary = { en: enTexts, vi: viTexts };

const placeholders = (text: string) => [...new Set(text.match(/\{\w+\}/g) ?? [])].sort();
const allKeys = [...new Set([...Object.keys(dictionary.en), ...Object.keys(dictionary.vi)])].sort();

const testIds = ['display', 'keyboard', 'pointer', 'speaker', 'mic', 'camera', 'touch', 'vibrate', 'buttons', 'parts'];
const builtNames: [string, string[]][] = [
  ['t.', testIds],
  ['t.', testIds.map((id) => `${id}.sub`)],
  ['t.', testIds.map((id) => `${id}.title`)],
  ['uc.m.', testIds],
  ['t.buttons.', ['volume_up', 'volume_down']],
  ['t.pointer.', ['left', 'right', 'scroll']],
  ['t.speaker.', ['left', 'right', 'both']],
  ['purpose.', ['deep', 'buy', 'sell', 'quick']],
  ['dc.use.', ['deep', 'buy', 'sell', 'deep.sub', 'buy.sub', 'sell.sub']],
  ['check.', ['activation_lock', 'autoupdate', 'bitlocker', 'defender', 'entra_ad', 'filevault', 'firewall', 'gatekeeper', 'mdm', 'mdm_win', 'os', 'sip']],
  ['secp.d.', ['activation_lock', 'autoupdate', 'bitlocker', 'defender', 'entra_ad', 'filevault', 'firewall', 'gatekeeper', 'mdm', 'os', 'sip']],
  ['bat.', ['good', 'worn', 'replace']],
  ['ov3.bat.', ['good', 'worn', 'replace', 'none']],
  ['disk.', ['ok', 'warn', 'fail', 'unknown']],
  ['sec.', ['system', 'cpu', 'memory', 'gpu', 'display', 'storage', 'camera', 'audio', 'network', 'battery', 'internal']],
  ['val.', ['Healthy', 'Warning', 'Unhealthy', 'Failing', 'Verified', 'yes', 'no']],
  ['sig.', ['great', 'good', 'fair', 'weak']],
  ['tier.', ['hdd', 'sata', 'nvme3', 'nvme4']],
  ['cr.lv.', ['bad', 'warn', 'ok']],
  ['cr.k.', ['crash', 'power', 'hw']],
  ['ov3.cpu.', ['ok', 'warn', 'err']],
  ['ov3.ram.', ['ok', 'warn', 'err']],
  ['ov3.disk.', ['ok', 'warn', 'err']],
  ['ov3.net.', ['ok', 'warn', 'err']],
  ['flow.auto.', [...AUTO_ITEMS]],
  ['flow.now.', [...AUTO_ITEMS]],
  ['cov.', [...AUTO_CHECKS]],
  // The checks whose facts can be read in part.
  ['cov.', ['crashes.part', 'win.part']],
  ['th.fan.', ['none', 'quiet', 'spun', 'stuck']],
  ['bt.mode.', ['light', 'heavy']],
  ['m.st.', ['good', 'overheat', 'dead', 'over_voltage', 'failure', 'cold', 'unknown']],
  ['sto.cat.', ['apps', 'documents', 'downloads', 'desktop', 'caches', 'temp', 'trash', 'other']],
  ['su.g.', ['all', 'system', 'user']],
  ['usb.err.', ['not_external', 'no_space', 'io']],
  ['lw.sig.', ['a', 'b', 'c', 'd', 'e', 'f']],
  ['nav.', ['battery', 'history', 'security', 'specs', 'storage', 'overview', 'monitor', 'graphics', 'thermal', 'crashes', 'lock', 'large', 'apps', 'startup', 'usb', 'iosdev', 'vrdev', 'stock', 'remote', 'assistant', 'tests', 'deep', 'reports', 'settings']],
  ['ai.sug', ['1', '2', '3', '4']],
  ['rm.how', ['1', '2', '3', '4']],
  ['usb.tip', ['1', '2', '3', '4']],
  ['gfx.tip', ['1', '2', '3']],
  ['lw.tipMac', ['1', '2', '3', '4', '5']],
  ['lw.tipWin', ['1', '2', '3', '4', '5']],
  ['pp.readOnly', ['Mac', 'Pc', 'Phone']],
];

describe('dictionary', () => {
  it('gives every key a text in both languages with the same placeholders', () => {
    const faults = allKeys.filter((key) => {
      const en = dictionary.en[key];
      const vi = dictionary.vi[key];
      return en === undefined || vi === undefined || placeholders(en).join() !== placeholders(vi).join();
    });
    expect(faults).toEqual([]);
  });

  it('keeps texts on one line', () => {
    const texts = [...Object.entries(dictionary.en), ...Object.entries(dictionary.vi)];
    expect(texts.filter(([, text]) => /[\r\n]/.test(text)).map(([key]) => key)).toEqual([]);
  });

  it('defines each key in one area only, the same in both languages', () => {
    const owners = new Map<string, Set<string>>();
    for (const [file, texts] of [...Object.entries(enAreas), ...Object.entries(viAreas)]) {
      const area = file.replace(/^.*\//, '');
      for (const key of Object.keys(texts)) owners.set(key, new Set([...(owners.get(key) ?? []), area]));
    }
    expect(Object.keys(enAreas).length).toBeGreaterThan(10);
    expect(Object.keys(enAreas).map((file) => file.replace('/en/', '/vi/'))).toEqual(Object.keys(viAreas));
    expect([...owners].filter(([, areas]) => areas.size > 1)).toEqual([]);
  });

  it('lets the newer Vietnamese table override the base table', () => {
    expect(viBase['share.copy']).not.toBe(dictionary.vi['share.copy']);
    expect(dictionary.vi['share.copy']).toBe('Chép link');
    expect(dictionary.vi['nav.reports']).toBe(viBase['nav.reports']);
  });

  it.each(builtNames)('holds the built names %s*', (prefix, names) => {
    expect(names.map((n) => prefix + n).filter((key) => !(key in dictionary.en) || !(key in dictionary.vi))).toEqual([]);
  });
});
