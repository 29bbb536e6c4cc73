import { currentLang, formatDate, rowText, translate, type Lang } from '../i18n/translate';
import type { Report } from '../report/report';
import { resultGroups, type ResultItem } from '../report/result-groups';
import { sellLine } from '../report/sell-checklist';
import { gradeMark, summaryLine } from '../score/summary-line';
import { batterySection } from './battery-section';
import { deductionLine } from './deduction-line';
import { connectivityRows, performanceRows, type SpecRow } from './spec-rows';

export type RenderedTone = 'ok' | 'warn' | 'err' | 'na';

export interface RenderedItem {
  name: string;
  sub?: string;
  text: string;
  tone: RenderedTone;
  src?: string;
}

export interface RenderedGroup {
  title: string;
  items: RenderedItem[];
}

export interface SpecSection {
  title: string;
  rows: SpecRow[];
}

/** A report with every text already in one language, as the web service shows it. */
export interface RenderedReport {
  v: 1;
  lang: Lang;
  reportId: string;
  title: string;
  grade: string;
  score: number;
  subtitle: string;
  scoreNote: string;
  alerts: string[];
  groups: RenderedGroup[];
  specs: SpecSection[];
  footer: string;
  reqCode?: string;
}

function renderItem(line: ResultItem): RenderedItem {
  return {
    name: line.name,
    ...(line.sub !== undefined ? { sub: line.sub } : {}),
    text: line.text,
    tone: line.tone === 'info' ? 'na' : line.tone,
    ...(line.src ? { src: translate(`src.${line.src}`) } : {}),
  };
}

function renderGroups(report: Report): RenderedGroup[] {
  const lines = resultGroups(report);
  const groups: RenderedGroup[] = [
    { title: translate('grp.lock'), items: lines.lock.map(renderItem) },
    { title: translate('grp.hw'), items: lines.hw.map(renderItem) },
    { title: translate('grp.notChecked'), items: lines.notChecked.map(renderItem) },
  ];
  const sell = sellLine(report);
  if (sell) groups.push({ title: translate('sell.grp'), items: [renderItem(sell)] });
  return groups.filter((g) => g.items.length > 0);
}

function renderSpecs(report: Report): SpecSection[] {
  const specs: SpecSection[] = batterySection(report.device, report.details).map((section) => ({
    title: translate(`sec.${section.id}`),
    rows: section.rows.map((row): SpecRow => [translate(row.key), rowText(row)]),
  }));
  const perf = performanceRows(report);
  if (perf.length > 0) specs.unshift({ title: translate('perf.title'), rows: perf });
  const conn = connectivityRows(report.deep);
  if (conn.length > 0) specs.push({ title: translate('conn.title'), rows: conn });
  return specs;
}

/** The model shown for a report: the deep information's name, else the device's model. */
export function reportModel(report: Pick<Report, 'deep' | 'device'>): string {
  return report.deep?.model_name || report.device.model;
}

export function reportSubtitle(report: Report): string {
  return [reportModel(report), translate(`purpose.${report.purpose}`), formatDate(report.createdAt)].join(' · ');
}

/** How the score came about; an incomplete check's grade says first that it covers only what was checked. */
export function scoreNote(report: Report): string {
  const note = `${deductionLine(report)} · ${translate('res.howScore')}`;
  return gradeMark(report) ? `${translate('res.partialGrade', { g: report.grade })} · ${note}` : note;
}

/** The report as the share upload and the request send it, in the current language. */
export function renderReport(report: Report): RenderedReport {
  const masked = report.device.serial_masked;
  return {
    v: 1,
    lang: currentLang(),
    reportId: report.id,
    title: summaryLine(report),
    grade: report.grade,
    score: report.score,
    subtitle: reportSubtitle(report),
    scoreNote: scoreNote(report),
    alerts: report.alerts.map((key) => translate(key)),
    groups: renderGroups(report),
    specs: renderSpecs(report),
    footer: masked ? `Serial ${masked} · ${report.id}` : report.id,
  };
}
