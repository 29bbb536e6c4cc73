import { translate } from '../i18n/translate';
import { checkStatusView } from './check-status-view';
import type { Report } from './report';
import type { ResultItem } from './result-groups';

// What a seller clears before handing a device over: Find My, device management, a work or school account.
const CLEAN_UP_IDS = ['activation_lock', 'mdm', 'entra_ad'];
const CLEAR_STATUSES = new Set(['not_detected', 'off']);
// Left to clear; any other word ("unknown", "needs_admin") is a check not read, so no step to take.
const OPEN_STATUSES = new Set(['detected', 'on', 'warn']);

type ChecklistInput = Pick<Report, 'purpose' | 'device' | 'checks' | 'sell'>;

interface Steps {
  done: number;
  total: number;
  /** Labels of the steps still to do. */
  open: string[];
}

function cleanUpSteps(report: ChecklistInput): Steps | null {
  if (report.purpose !== 'sell') return null;
  const mac = report.device.platform === 'macos';
  const steps = report.checks.filter((c) => CLEAN_UP_IDS.includes(c.id) && (CLEAR_STATUSES.has(c.status) || OPEN_STATUSES.has(c.status)));
  if (steps.length === 0) return null;
  const open = steps.filter((c) => OPEN_STATUSES.has(c.status)).map((c) => checkStatusView(c, mac).label);
  return { done: steps.length - open.length, total: steps.length, open };
}

/**
 * The selling checklist as one result line: an older report's stored record, or, for a fresh
 * "ready to sell" report, the clean-up steps its checks read, with the steps still open beneath.
 */
export function sellLine(report: ChecklistInput): ResultItem | null {
  const steps = report.sell ? { done: report.sell.done.length, total: report.sell.total, open: [] } : cleanUpSteps(report);
  if (!steps) return null;
  const all = steps.done >= steps.total;
  return {
    key: 'sell',
    name: translate('sell.doneOf', { d: String(steps.done), n: String(steps.total) }),
    ...(steps.open.length > 0 ? { sub: steps.open.join(', ') } : {}),
    tone: all ? 'ok' : 'na',
    icon: all ? 'check' : 'na',
    text: '',
  };
}
