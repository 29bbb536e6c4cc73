import type {
  BenchmarkResult,
  CrashSummary,
  DeepInfo,
  DeviceInfo,
  HardwareDetails,
  SecurityCheck,
  SoftwareUpdates,
  WinExtra,
} from '../../bridge/records';
import { phoneTests } from '../../hands-on/test-ids';
import type { ManualResults, NetResult } from '../../report/report';
import { checkMade, type Reading } from '../../report/check-coverage';

/** What the check has gathered; `undefined` is not answered yet, null answered with nothing. */
export interface FlowReadings {
  details?: HardwareDetails;
  checks?: SecurityCheck[];
  software?: SoftwareUpdates;
  deep: DeepInfo | null;
  win?: WinExtra | null;
  crashes?: CrashSummary | null;
  bench?: BenchmarkResult;
  net?: NetResult | null;
  manual: ManualResults;
}

export const FALLBACK_DETAILS: HardwareDetails = {
  sections: [],
  disk_health: 'unknown',
  disk_health_detail: '',
  driver_issues: [],
  has_camera: true,
  has_mic: true,
  has_speaker: true,
};

export const EMPTY_BENCH: BenchmarkResult = {
  disk_write_mbs: null,
  disk_read_mbs: null,
  cpu_single: null,
  cpu_multi: null,
  threads: 0,
  cpu_sustain_pct: null,
};

export const AUTO_ITEMS = ['config', 'battery', 'disk', 'lock', 'driver', 'crash', 'conn', 'perf', 'net'] as const;
export type AutoItem = (typeof AUTO_ITEMS)[number];

export function itemDone(item: AutoItem, r: FlowReadings): boolean {
  switch (item) {
    case 'lock': return r.checks !== undefined;
    case 'crash': return r.crashes !== undefined;
    case 'conn': return r.deep !== null;
    case 'perf': return r.bench !== undefined;
    case 'net': return r.net !== undefined;
    default: return r.details !== undefined;
  }
}

const MEASURES = ['disk_read_mbs', 'disk_write_mbs', 'cpu_single', 'cpu_multi'] as const;
const ITEM_READINGS: Record<Exclude<AutoItem, 'perf' | 'net'>, Reading> = {
  config: 'specs', battery: 'battery', disk: 'disk', lock: 'locks', driver: 'drivers', crash: 'crashes', conn: 'conn',
};

/** Whether a done item read its source, as the coverage says; the measurements say so by their figures. */
export function itemRead(item: AutoItem, r: FlowReadings, device: DeviceInfo | null): boolean {
  if (item === 'perf') return MEASURES.some((m) => r.bench?.[m] != null);
  if (item === 'net') return r.net != null;
  const facts = { device: device ?? undefined, details: r.details, checks: r.checks, crashes: r.crashes, win: r.win, deep: r.deep };
  return checkMade(ITEM_READINGS[item], facts);
}

/** Deep information and software updates are not waited for. */
export function isReady(r: FlowReadings): boolean {
  return (
    r.details !== undefined && r.checks !== undefined && r.bench !== undefined &&
    r.net !== undefined && r.win !== undefined && r.crashes !== undefined
  );
}

/** A phone's own list; a computer's is empty until the details are answered, then fixed by them. */
export function testList(details: HardwareDetails | undefined, device?: DeviceInfo | null): string[] {
  const phone = phoneTests(device);
  if (phone) return [...phone];
  if (!details) return [];
  const ids = ['display', 'keyboard', 'pointer'];
  if (details.has_speaker) ids.push('speaker');
  if (details.has_mic) ids.push('mic');
  if (details.has_camera) ids.push('camera');
  return ids;
}
