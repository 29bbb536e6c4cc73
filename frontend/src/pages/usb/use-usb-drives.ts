import { useCallback, useEffect, useRef, useState } from 'react';
import { usbList, usbSpeed, usbVerifyStart, usbVerifyStatus } from '../../bridge/commands';
import type { UsbSpeed, UsbVolume, VerifyStatus } from '../../bridge/records';
import { usePoll } from '../../live/use-poll';

export type SpeedEntry = 'busy' | UsbSpeed;

const POLL_MS = 1_000;
const NO_CAP_GB = 0;
const FAILED_SPEED: UsbSpeed = { write_mbs: null, read_mbs: null, error: 'io' };

// Stands in for the status of a run the verifier has accepted until the first poll answers.
const startedRun = (mount: string): VerifyStatus => ({
  running: true, mount, phase: 'write', target_bytes: 0, written_bytes: 0, verified_bytes: 0, bad_bytes: 0,
  first_bad_at: null, write_mbs: null, read_mbs: null, error: null,
});

/** The status of the run just started, or null when the verifier refused to start one. */
async function startRun(mount: string): Promise<VerifyStatus | null> {
  const started = await usbVerifyStart(mount, NO_CAP_GB).catch(() => false);
  if (started !== true) return null;
  return (await usbVerifyStatus().catch(() => null)) ?? startedRun(mount);
}

export interface UsbDrives {
  volumes: UsbVolume[] | null;
  speeds: Record<string, SpeedEntry>;
  verification: VerifyStatus | null;
  /** A verification runs or is being started: no drive may start another or a speed test. */
  busy: boolean;
  refresh: () => void;
  measure: (mount: string) => void;
  verify: (mount: string) => void;
}

export function useUsbDrives(): UsbDrives {
  const [volumes, setVolumes] = useState<UsbVolume[] | null>(null);
  const [speeds, setSpeeds] = useState<Record<string, SpeedEntry>>({});
  const [verification, setVerification] = useState<VerifyStatus | null>(null);
  const [starting, setStarting] = useState(false);
  const listAsk = useRef(0);

  const readList = useCallback(() => {
    const ask = ++listAsk.current;
    usbList().then(
      (list) => ask === listAsk.current && setVolumes(list ?? []),
      () => ask === listAsk.current && setVolumes([]),
    );
  }, []);

  useEffect(() => {
    readList();
    // A run started on an earlier visit is still going: show it and poll it again.
    usbVerifyStatus().then(
      (s) => s?.running && setVerification((cur) => cur ?? s),
      () => undefined,
    );
  }, [readList]);

  const running = verification?.running === true;
  // The run's first status is already in hand when it starts; the list changes once it ends.
  const take = (s: VerifyStatus | null) => {
    if (!s) return;
    setVerification(s);
    if (!s.running) readList();
  };
  usePoll(running, POLL_MS, usbVerifyStatus, take, undefined, { atOnce: false });

  const measure = (mount: string) => {
    setSpeeds((m) => ({ ...m, [mount]: 'busy' }));
    usbSpeed(mount)
      .then((r) => r ?? FAILED_SPEED, () => FAILED_SPEED)
      .then((r) => setSpeeds((m) => ({ ...m, [mount]: r })));
  };

  const verify = (mount: string) => {
    setStarting(true);
    void startRun(mount)
      .then((status) => status && setVerification(status))
      .finally(() => setStarting(false));
  };

  const refresh = () => {
    setVolumes(null);
    readList();
  };

  return { volumes, speeds, verification, busy: running || starting, refresh, measure, verify };
}
