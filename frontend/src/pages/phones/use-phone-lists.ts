import { useCallback, useEffect, useRef, useState } from 'react';
import { androidDevices, iosDevices } from '../../bridge/commands';
import type { AndroidDevice, IosDevice } from '../../bridge/records';
import { addStock, loadStock } from '../../stock/stock-store';
import type { StockEntry } from '../../stock/stock-entry';
import { shownDevices, stockAdditions } from './phone-lists';

export interface PhoneState {
  apple: IosDevice[] | null;
  android: AndroidDevice[] | null;
  stock: StockEntry[];
  read: () => void;
}

/** Both device lists, read side by side at mount and on request; readable devices go into the stock list. */
export function usePhoneLists(vr: boolean): PhoneState {
  const [apple, setApple] = useState<IosDevice[] | null>(vr ? [] : null);
  const [android, setAndroid] = useState<AndroidDevice[] | null>(null);
  const [stock, setStock] = useState<StockEntry[]>(loadStock);
  const round = useRef(0);

  const fetchLists = useCallback(() => {
    const mine = ++round.current;
    const current = () => mine === round.current;
    const appleList = vr ? Promise.resolve([]) : iosDevices().catch(() => []);
    const androidList = androidDevices().catch(() => []);
    void appleList.then((list) => current() && setApple(list ?? []));
    void androidList.then((list) => current() && setAndroid(list ?? []));
    void Promise.all([appleList, androidList]).then(([a, b]) => {
      if (!current()) return;
      const added = stockAdditions(shownDevices({ apple: a ?? [], android: b ?? [] }, vr));
      if (added.length > 0) setStock(addStock(added));
    });
  }, [vr]);

  useEffect(fetchLists, [fetchLists]);
  const read = () => {
    setApple(vr ? [] : null);
    setAndroid(null);
    fetchLists();
  };
  return { apple, android, stock, read };
}
