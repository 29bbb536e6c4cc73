import type {
  BenchmarkResult,
  CrashSummary,
  DeepInfo,
  DeviceInfo,
  HardwareDetails,
  SecurityCheck,
  SoftwareUpdates,
  WinExtra,
} from '../bridge/records';

/** The automatic checks a result rests on, in the order they are named: a computer's, then a phone's. */
export const AUTO_CHECKS = ['disk', 'battery', 'locks', 'crashes', 'drivers', 'security', 'win', 'patch', 'storage'] as const;
export type AutoCheck = (typeof AUTO_CHECKS)[number];

/** Which automatic checks read their source and which could not; `partly` are missing ones that read some of it. */
export interface CheckCoverage {
  made: AutoCheck[];
  missing: AutoCheck[];
  partly: AutoCheck[];
}

export type Grade = 'A' | 'B' | 'C' | 'D';
export type ManualResult = 'pass' | 'fail' | 'skip' | 'absent' | 'none';
/** Test id to result, in the order the tests were answered. */
export type ManualResults = Record<string, ManualResult>;

export interface Deduction {
  key: string;
  vars?: Record<string, string>;
  points: number;
}

/** The network speed test's result. */
export interface NetResult {
  down_mbps: number;
  ping_ms: number;
}

export interface ShareLink {
  id: string;
  url: string;
  expiresAt: string;
}

export interface Report {
  id: string;
  createdAt: string;
  purpose: string;
  device: DeviceInfo;
  details: HardwareDetails;
  checks: SecurityCheck[];
  manual: ManualResults;
  win: WinExtra | null;
  crashes?: CrashSummary | null;
  score: number;
  grade: Grade;
  deductions: Deduction[];
  alerts: string[];
  software?: SoftwareUpdates;
  deep?: DeepInfo;
  bench?: BenchmarkResult;
  net?: NetResult | null;
  reqCode?: string;
  share?: ShareLink;
  reqSentUrl?: string;
  sell?: { done: unknown[]; total: number };
}

export type UnscoredReport = Omit<Report, 'score' | 'grade' | 'deductions' | 'alerts'>;
