import { useCallback, useEffect, useRef, useState } from 'react';
import { softwareUpdates } from '../../bridge/commands';
import { loadReports, saveReport } from '../../report/report-store';
import { isPhoneDevice } from '../../report/phone-device';
import type { Report } from '../../report/report';

const FRESH_MS = 3_600_000;

/**
 * Whether this computer's pending updates may be added to the report: only to a computer's report
 * made within the last hour, as an older one or a phone's would get facts that are not its own.
 */
export function takesUpdates(report: Report, now: number = Date.now()): boolean {
  if (report.software || isPhoneDevice(report.device)) return false;
  const age = now - Date.parse(report.createdAt);
  return age >= 0 && age < FRESH_MS;
}

// A copy the page already stored (with a link or the sent mark) beats the one the history kept.
const storedCopy = (report: Report): Report => loadReports().find((r) => r.id === report.id) ?? report;

/** The page's copy of the report (the page is keyed by the report's id); additions are stored at once and shown. */
export function useReportCopy(shown: Report) {
  const [report, setReport] = useState(() => storedCopy(shown));
  const current = useRef(report);
  const update = useCallback((patch: Partial<Report>) => {
    const next = { ...current.current, ...patch };
    current.current = next;
    saveReport(next);
    setReport(next);
  }, []);
  const [asking] = useState(() => takesUpdates(report));

  useEffect(() => {
    if (!asking) return;
    let left = false;
    softwareUpdates().then(
      (software) => {
        if (!left && software) update({ software });
      },
      () => undefined,
    );
    return () => {
      left = true;
    };
  }, [asking, report.id, update]);

  return { report, update, asking };
}
