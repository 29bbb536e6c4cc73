import { describe, expect, it } from 'vitest';
import type { PageId } from '../../../src/pages/page-id';
import {
  canGoBack,
  canGoForward,
  currentRecord,
  dropReports,
  goBack,
  goForward,
  goTo,
  startHistory,
  type PageHistory,
  type PageRecord,
} from '../../../src/shell/page-history';
import { fixtureReport } from '../../support/fixture-report';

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

describe('dropping deleted reports', () => {
  const result = (id: string): PageRecord => ({ page: 'result', report: fixtureReport({ id }) });
  const label = (r: PageRecord) => ('report' in r ? `result ${r.report.id}` : r.page);
  const at = (records: PageRecord[], index: number): PageHistory => ({ records, index });

  it.each<{ name: string; history: PageHistory; gone: string[]; list: string[]; current: number }>([
    {
      name: 'a deleted result goes and the index follows',
      history: at([{ page: 'overview' }, result('a'), { page: 'settings' }], 2),
      gone: ['a'],
      list: ['overview', 'settings'],
      current: 1,
    },
    {
      name: 'records of one page left side by side become one',
      history: at([{ page: 'reports' }, result('a'), { page: 'reports' }, result('b'), { page: 'overview' }], 4),
      gone: ['a', 'b'],
      list: ['reports', 'overview'],
      current: 1,
    },
    {
      name: 'the result shown stays',
      history: at([{ page: 'overview' }, result('a'), result('b')], 1),
      gone: ['a', 'b'],
      list: ['overview', 'result a'],
      current: 1,
    },
    {
      name: 'forward records go too',
      history: at([{ page: 'reports' }, result('a'), { page: 'reports' }], 0),
      gone: ['a'],
      list: ['reports'],
      current: 0,
    },
    {
      name: 'other reports and repeated pages without a drop between stay',
      history: at([{ page: 'specs' }, { page: 'specs' }, result('b'), { page: 'usb' }], 3),
      gone: ['a'],
      list: ['specs', 'specs', 'result b', 'usb'],
      current: 3,
    },
  ])('$name', ({ history, gone, list, current }) => {
    const h = dropReports(history, new Set(gone));
    expect(h.records.map(label)).toEqual(list);
    expect(h.index).toBe(current);
  });
});
