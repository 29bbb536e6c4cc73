import { describe, expect, it } from 'vitest';
import type { PageId } from '../../../src/pages/page-id';
import {
  canGoBack,
  canGoForward,
  currentRecord,
  goBack,
  goForward,
  goTo,
  startHistory,
  type PageHistory,
} from '../../../src/shell/page-history';

type Step = ['go', PageId] | ['back'] | ['fwd'];

function run(steps: Step[]): PageHistory {
  return steps.reduce<PageHistory>((h, step) => {
    if (step[0] === 'go') return goTo(h, { page: step[1] });
    return step[0] === 'back' ? goBack(h) : goForward(h);
  }, startHistory());
}

const pages = (h: PageHistory) => h.records.map((r) => r.page);

describe('page history', () => {
  it.each<{ name: string; steps: Step[]; list: string[]; current: string; back: boolean; fwd: boolean }>([
    { name: 'starts on the overview', steps: [], list: ['overview'], current: 'overview', back: false, fwd: false },
    { name: 'back at the start stays', steps: [['back']], list: ['overview'], current: 'overview', back: false, fwd: false },
    { name: 'forward at the end stays', steps: [['go', 'specs'], ['fwd']], list: ['overview', 'specs'], current: 'specs', back: true, fwd: false },
    {
      name: 'back and forward move without changing the list',
      steps: [['go', 'specs'], ['go', 'usb'], ['back'], ['back'], ['fwd']],
      list: ['overview', 'specs', 'usb'],
      current: 'specs',
      back: true,
      fwd: true,
    },
    {
      name: 'going somewhere after two backs drops both forward records',
      steps: [['go', 'specs'], ['go', 'usb'], ['back'], ['back'], ['go', 'crashes']],
      list: ['overview', 'crashes'],
      current: 'crashes',
      back: true,
      fwd: false,
    },
    {
      name: 'the same page twice is two records',
      steps: [['go', 'specs'], ['go', 'specs']],
      list: ['overview', 'specs', 'specs'],
      current: 'specs',
      back: true,
      fwd: false,
    },
  ])('$name', ({ steps, list, current, back, fwd }) => {
    const h = run(steps);
    expect(pages(h)).toEqual(list);
    expect(currentRecord(h).page).toBe(current);
    expect(canGoBack(h)).toBe(back);
    expect(canGoForward(h)).toBe(fwd);
  });

  it('keeps the guided check record whole', () => {
    const h = goTo(startHistory(), { page: 'test', purpose: 'buy', reqCode: 'AB12' });
    expect(currentRecord(goForward(goBack(h)))).toEqual({ page: 'test', purpose: 'buy', reqCode: 'AB12' });
  });
});
