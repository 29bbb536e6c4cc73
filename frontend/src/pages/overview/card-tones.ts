import type { DeviceDisk, FanReading, LiveStats } from '../../bridge/records';
import type { CardTone } from '../../ui/display/status-line';

export function cpuTone(pct: number | null | undefined): CardTone {
  if (pct == null || pct < 60) return 'ok';
  return pct < 85 ? 'warn' : 'err';
}

export function memoryShare(live: LiveStats | null): number | null {
  if (!live || !(live.mem_total_gb > 0)) return null;
  return (live.mem_used_gb / live.mem_total_gb) * 100;
}

export function memoryTone(share: number | null): CardTone {
  if (share == null || share < 75) return 'ok';
  return share < 90 ? 'warn' : 'err';
}

export function batteryTone(grade: string | null | undefined): CardTone {
  if (grade == null || grade === 'good') return 'ok';
  return grade === 'worn' ? 'warn' : 'err';
}

/** Low space is a warning whatever the health; only a health that was read says "good". */
export function storageTone(disk: DeviceDisk | undefined, health: string | undefined): CardTone {
  if (health === 'fail') return 'err';
  const lowSpace = disk != null && disk.avail_gb != null && disk.total_gb > 0 && disk.avail_gb < disk.total_gb * 0.1;
  if (health === 'warn' || lowSpace) return 'warn';
  return health === 'ok' ? 'ok' : 'na';
}


/** The first process when it takes half the processor or more. */
export function hog(live: LiveStats | null) {
  const first = live?.top?.[0];
  return first && first.cpu_pct >= 50 ? first : null;
}

export function appsTone(live: LiveStats | null): CardTone {
  const h = hog(live);
  if (!h) return 'ok';
  return h.cpu_pct >= 80 ? 'err' : 'warn';
}

export interface FanState {
  max: number;
  top: number;
  tone: CardTone;
}

export function fanState(fans: FanReading[]): FanState {
  const max = Math.max(0, ...fans.map((f) => f.rpm));
  const top = Math.max(0, ...fans.map((f) => f.max));
  return { max, top, tone: top > 0 && max >= 0.6 * top ? 'warn' : 'ok' };
}
