import { useEffect, useState } from 'react';
import { thisIds, usbStockFile } from '../../bridge/commands';
import type { MachineIds } from '../../bridge/records';
import { readMachineIds } from '../../stock/stock-entry';

export const pathOrNull = (value: unknown) => (typeof value === 'string' && value !== '' ? value : null);

/** This computer's identifiers and the stick's stock file, each read once; a failure reads as null. */
export function useThisComputer() {
  const [ids, setIds] = useState<MachineIds | null>(null);
  const [idsFailed, setIdsFailed] = useState(false);
  const [stick, setStick] = useState<string | null>(null);
  useEffect(() => {
    let live = true;
    thisIds().then(
      (answer) => live && setIds(readMachineIds(answer)),
      () => live && setIdsFailed(true),
    );
    usbStockFile().then(
      (answer) => live && setStick(pathOrNull(answer)),
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, []);
  return { ids, idsFailed, stick, setStick };
}
