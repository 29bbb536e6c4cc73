import type { CrashSummary, DeviceInfo, HardwareDetails, SecurityCheck, WinExtra } from '../../bridge/records';
import { translate } from '../../i18n/translate';
import { checkCoverage } from '../../report/check-coverage';
import type { CheckCoverage } from '../../report/report';
import { scoreReport, type ScoreResult } from '../../score/score-report';
import { missingNames } from '../../score/summary-line';
import type { CardTone } from '../../ui/display/status-line';

export interface LiveVerdict {
  tone: CardTone;
  result: ScoreResult | null;
  /** A guided check of this computer has been made. */
  checked: boolean;
  /** The automatic checks the live data could not make. */
  coverage: Pick<CheckCoverage, 'missing' | 'partly'>;
}

interface VerdictInput {
  device: DeviceInfo | null;
  details: HardwareDetails | null;
  checks: SecurityCheck[] | null;
  win: WinExtra | null;
  /** The start-up crash scan, undefined while it runs: not scored here, only asked whether it was read. */
  crashes: CrashSummary | null | undefined;
  checked?: boolean;
}

/** A provisional score of the live data; none until device, details, checks and the crash scan have answered. */
export function liveVerdict({ device, details, checks, win, crashes, checked = false }: VerdictInput, now: number = Date.now()): LiveVerdict {
  if (!device || !details || !checks || crashes === undefined) return { tone: 'ok', result: null, checked, coverage: { missing: [], partly: [] } };
  const result = scoreReport({ purpose: 'deep', device, details, checks, manual: {}, win }, now);
  const bypass = checks.some((c) => c.id === 'mdm' && c.status === 'warn');
  const tone = bypass || result.score < 75 ? 'err' : result.score < 90 ? 'warn' : 'ok';
  const coverage = checkCoverage({ device, details, checks, win, crashes });
  return { tone, result, checked, coverage };
}

const HEADLINES: Record<string, string> = { ok: 'ov.hlGood', warn: 'ov.hlCare', err: 'ov.hlReview' };

export interface VerdictWords {
  headline: string;
  /** The muted line shown when there is no problem to list; null for none. */
  note: string | null;
  /** Nothing found, and nothing shown to be fine either. */
  neutral: boolean;
}

/**
 * The words of a scored verdict. Before any check it says none was made, and a clean live score whose
 * sources did not all answer says what is missing: neither is called good.
 */
export function verdictWords({ tone, checked, coverage }: LiveVerdict): VerdictWords {
  const clean = tone === 'ok';
  if (!checked) return { headline: translate('ov.hlNoCheck'), note: translate('ov.noCheckSub'), neutral: clean };
  if (clean && coverage.missing.length > 0) return { headline: translate('res.incomplete', { missing: missingNames(coverage) }), note: null, neutral: true };
  return { headline: translate(HEADLINES[tone]), note: translate('ov3.allGood'), neutral: false };
}
