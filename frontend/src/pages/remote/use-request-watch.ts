import { useEffect, useRef, useState } from 'react';
import { lookupRequest, type RemoteRequest, type RequestStatus } from '../../remote/request-client';

export const WATCH_EVERY_MS = 10_000;
export const WATCHED = 8;

/**
 * The latest status of each of the newest requests, looked up now and every 10 s while the list
 * stays the same; a request known to be done is not asked again.
 */
export function useRequestWatch(list: RemoteRequest[]): Record<string, RequestStatus> {
  const [statuses, setStatuses] = useState<Record<string, RequestStatus>>({});
  const done = useRef(new Set<string>());

  useEffect(() => {
    let live = true;
    const pass = () => {
      for (const request of list.slice(0, WATCHED)) {
        if (done.current.has(request.code)) continue;
        const token = typeof request.token === 'string' ? request.token : undefined;
        lookupRequest(request.code, token).then(
          (status) => {
            if (!live) return;
            if (status.status === 'done') done.current.add(request.code);
            else done.current.delete(request.code);
            setStatuses((known) => ({ ...known, [request.code]: status }));
          },
          () => undefined,
        );
      }
    };
    pass();
    const timer = setInterval(pass, WATCH_EVERY_MS);
    return () => {
      live = false;
      clearInterval(timer);
    };
  }, [list]);

  return statuses;
}
