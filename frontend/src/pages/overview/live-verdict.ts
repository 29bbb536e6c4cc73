import type { DeviceInfo, HardwareDetails, SecurityCheck, WinExtra } from '../../bridge/records';
import { translate } from '../../i18n/translate';
import { checkCoverage, type AutoCheck } from '../../report/check-coverage';
import { scoreReport, type ScoreResult } from '../../score/score-report';
import { missingNames } from '../../score/summary-line';
import type { CardTone } from '../../ui/display/status-line';

export interface LiveVerdict {
  tone: CardTone;
  result: ScoreResult | null;
  /** A guided check of this computer has been made. */
  checked: boolean;
  /** The automatic checks the live data could not make; the overview reads no crash log. */
  missing: AutoCheck[];
}

interface VerdictInput {
  device: DeviceInfo | null;
  details: HardwareDetails | null;
  checks: SecurityCheck[] | null;
  win: WinExtra | null;
  checked?: boolean;
}

/** A provisional score of the live data; none until device, details and checks have arrived. */
export function liveVerdict({ device, details, checks, win, checked = false }: VerdictInput, now: number = Date.now()): LiveVerdict {
  if (!device || !details || !checks) return { tone: 'ok', result: null, checked, missing: [] };
  const result = scoreReport({ purpose: 'deep', device, details, checks, manual: {}, win }, now);
  const bypass = checks.some((c) => c.id === 'mdm' && c.status === 'warn');
  const tone = bypass || result.score < 75 ? 'err' : result.score < 90 ? 'warn' : 'ok';
  const missing = checkCoverage({ device, details, checks, win }).missing.filter((c) => c !== 'crashes');
  return { tone, result, checked, missing };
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
export function verdictWords({ tone, checked, missing }: LiveVerdict): VerdictWords {
  const clean = tone === 'ok';
  if (!checked) return { headline: translate('ov.hlNoCheck'), note: translate('ov.noCheckSub'), neutral: clean };
  if (clean && missing.length > 0) return { headline: translate('res.incomplete', { missing: missingNames(missing) }), note: null, neutral: true };
  return { headline: translate(HEADLINES[tone]), note: translate('ov3.allGood'), neutral: false };
}
