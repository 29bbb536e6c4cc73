import type { DeviceInfo, HardwareDetails, SecurityCheck, WinExtra } from '../../bridge/records';
import { scoreReport, type ScoreResult } from '../../score/score-report';
import type { CardTone } from '../../ui/display/status-line';

export interface LiveVerdict {
  tone: CardTone;
  result: ScoreResult | null;
}

interface VerdictInput {
  device: DeviceInfo | null;
  details: HardwareDetails | null;
  checks: SecurityCheck[] | null;
  win: WinExtra | null;
}

/** A provisional score of the live data; none until device, details and checks have arrived. */
export function liveVerdict({ device, details, checks, win }: VerdictInput, now: number = Date.now()): LiveVerdict {
  if (!device || !details || !checks) return { tone: 'ok', result: null };
  const result = scoreReport({ purpose: 'deep', device, details, checks, manual: {}, win }, now);
  const bypass = checks.some((c) => c.id === 'mdm' && c.status === 'warn');
  const tone = bypass || result.score < 75 ? 'err' : result.score < 90 ? 'warn' : 'ok';
  return { tone, result };
}

export const HEADLINES: Record<CardTone, string> = { ok: 'ov.hlGood', warn: 'ov.hlCare', err: 'ov.hlReview' };
