import { useRef, useState } from 'react';
import { usePoll } from '../../live/use-poll';
import { lookupRequest, type RemoteRequest, type RequestStatus } from '../../remote/request-client';

export const WATCH_EVERY_MS = 10_000;
export const WATCHED = 8;

interface Looked {
  code: string;
  status: RequestStatus;
}

/**
 * The latest status of each of the newest requests, looked up now and every 10 s while the list
 * stays the same; a request known to be done is not asked again.
 */
export function useRequestWatch(list: RemoteRequest[]): Record<string, RequestStatus> {
  const [statuses, setStatuses] = useState<Record<string, RequestStatus>>({});
  const done = useRef(new Set<string>());

  const ask = () =>
    list
      .slice(0, WATCHED)
      .filter((request) => !done.current.has(request.code))
      .map((request) => {
        const token = typeof request.token === 'string' ? request.token : undefined;
        return lookupRequest(request.code, token).then((status): Looked => ({ code: request.code, status }));
      });
  const take = ({ code, status }: Looked) => {
    if (status.status === 'done') done.current.add(code);
    else done.current.delete(code);
    setStatuses((known) => ({ ...known, [code]: status }));
  };
  usePoll(true, WATCH_EVERY_MS, ask, take, undefined, { restartKey: list });

  return statuses;
}
