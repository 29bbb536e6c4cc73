import { translate } from '../i18n/translate';
import type { Deduction, Grade, UnscoredReport } from '../report/report';
import { monthsSince } from '../report/months-since';
import { freshInstall, mixedRam } from './windows-facts';

export interface ScoreResult {
  score: number;
  grade: Grade;
  deductions: Deduction[];
  alerts: string[];
}

type Input = Pick<UnscoredReport, 'purpose' | 'device' | 'details' | 'checks' | 'manual' | 'win'> & {
  crashes?: UnscoredReport['crashes'];
};

export function gradeOf(score: number): Grade {
  if (score >= 90) return 'A';
  if (score >= 75) return 'B';
  if (score >= 60) return 'C';
  return 'D';
}

/** Turns the facts of an unscored report into score, grade, deductions and alerts. */
export function scoreReport(report: Input, now: number = Date.now()): ScoreResult {
  const found: Deduction[] = [];
  const alerts: string[] = [];
  const deduct: Deduct = (key, points, vars) => found.push(vars ? { key, vars, points } : { key, points });

  scoreHardware(report, deduct);
  scoreSecurity(report, deduct, alerts);
  if (report.win && report.purpose === 'buy') alerts.push(...windowsAlerts(report.win, now));
  scoreCrashes(report.crashes, deduct, alerts);
  scoreAndroid(report, now, deduct);
  for (const [id, result] of Object.entries(report.manual)) {
    if (result !== 'fail') continue;
    if (id === 'parts') deduct('iss.partsUnknown', 15);
    // The part's name is kept in the language it was scored in.
    else deduct('iss.fail', 15, { part: translate(`t.${id}`) });
  }

  const score = Math.max(0, 100 - found.reduce((sum, d) => sum + d.points, 0));
  const deductions = [...found].sort((a, b) => b.points - a.points);
  return { score, grade: gradeOf(score), deductions, alerts };
}

type Deduct = (key: string, points: number, vars?: Record<string, string>) => void;

function scoreHardware(report: Input, deduct: Deduct): void {
  const battery = report.device.battery?.grade;
  if (battery === 'worn') deduct('iss.batWorn', 12);
  if (battery === 'replace') deduct('iss.batReplace', 25);
  const disk = report.details.disk_health;
  if (disk === 'warn') deduct('iss.diskWarn', 20);
  if (disk === 'fail') deduct('iss.diskFail', 40);
  const drivers = report.details.driver_issues ?? [];
  if (drivers.length > 0) deduct('iss.driver', Math.min(14, 7 * drivers.length));
}

function scoreSecurity(report: Input, deduct: Deduct, alerts: string[]): void {
  const status = (id: string) => report.checks.find((c) => c.id === id)?.status;
  const buying = report.purpose === 'buy';
  const managed = status('mdm') === 'detected' || status('mdm') === 'warn' || status('entra_ad') === 'detected';
  if (status('mdm') === 'warn') {
    deduct('iss.mdmBypass', buying ? 35 : 20);
    alerts.push('res.mdmBypass');
  } else if (managed) {
    deduct('iss.mdm', 15);
  }
  if (status('sip') === 'off') {
    deduct('iss.sipOff', 15);
    if (managed) alerts.push('res.tamper');
  }
  if (status('activation_lock') === 'detected' && buying) {
    deduct('iss.alOn', 30);
    alerts.push('res.alBuy');
  }
}

function windowsAlerts(win: NonNullable<Input['win']>, now: number): string[] {
  const alerts: string[] = [];
  if (mixedRam(win.ram ?? [])) alerts.push('res.ramMixed');
  if (freshInstall(win.install_date, now)) alerts.push('res.freshInstall');
  return alerts;
}

function scoreCrashes(crashes: Input['crashes'], deduct: Deduct, alerts: string[]): void {
  if (!crashes || crashes.ok !== true) return;
  const system = crashes.system ?? 0;
  const n = { n: String(system) };
  if (system >= 5) deduct('iss.crashMany', 15, n);
  else if (system >= 2) deduct('iss.crashSome', 8, n);
  if ((crashes.hw ?? 0) > 0) alerts.push('res.hwErrors');
  if ((crashes.power ?? 0) >= 5) alerts.push('res.powerLoss');
}

function scoreAndroid(report: Input, now: number, deduct: Deduct): void {
  const android = report.device.android;
  if (!android) return;
  const months = monthsSince(android.security_patch, now);
  if (months !== null && months >= 6) deduct('iss.patchOld', 10, { n: String(months) });
  else if (months !== null && months >= 3) deduct('iss.patchOld', 5, { n: String(months) });
  if (android.screen_lock === false && report.purpose !== 'buy') deduct('iss.noLock', 5);
}
