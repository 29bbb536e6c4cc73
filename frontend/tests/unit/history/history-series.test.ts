import { describe, expect, it } from 'vitest';
import type { DeviceBattery } from '../../../src/bridge/records';
import { historySeries } from '../../../src/pages/history/history-series';
import type { Report } from '../../../src/report/report';

const battery = (health_pct: number) => ({ health_pct, cycles: 100 }) as DeviceBattery;
const report = (id: string, day: number, score: number, health: number | null = null) =>
  ({ id, createdAt: new Date(Date.UTC(2026, 0, day)).toISOString(), score, device: { battery: health == null ? null : battery(health) } }) as Report;

describe('history series', () => {
  it('orders by creation time, not by the store order, and keeps the battery reports apart', () => {
    // The store puts a re-saved report at its head: B was made first but saved last.
    const stored = [report('B', 1, 70, 95), report('D', 20, 90), report('C', 10, 80, 92), report('A', 5, 60, 94)];
    const s = historySeries(stored);
    expect(s.reports.map((r) => r.id)).toEqual(['B', 'A', 'C', 'D']);
    expect(s.scores).toEqual([70, 60, 80, 90]);
    expect(s.battery.map((r) => r.id)).toEqual(['B', 'A', 'C']);
    expect(s.health).toEqual([95, 94, 92]);
    expect(s.points.map((pt) => pt.v)).toEqual([95, 94, 92]);
    expect(s.points[0].at).toBe(Date.UTC(2026, 0, 1));
    expect(s.latest?.id).toBe('D');
  });

  it('keeps the 30 newest by creation time', () => {
    const stored = Array.from({ length: 35 }, (_, i) => report(`R${i + 1}`, i + 1, i));
    const s = historySeries([...stored].reverse().slice(0, 10).concat(stored.slice(0, 25)));
    expect(s.reports).toHaveLength(30);
    expect(s.reports[0].id).toBe('R6');
    expect(s.latest?.id).toBe('R35');
  });

  it('has nothing to show without reports', () => {
    const s = historySeries([]);
    expect(s).toEqual({ reports: [], battery: [], health: [], scores: [], points: [], latest: null });
  });
});
