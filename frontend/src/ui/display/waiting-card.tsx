import type { ReactNode } from 'react';
import { translate } from '../../i18n/translate';
import { UnreadCard } from './unread-card';

/** A soft caption card with a pulsing dot: something is being read. */
export function WaitingCard({ children }: { children: ReactNode }) {
  return (
    <div className="card soft row gap8 cap" data-waiting="">
      <span className="scan-dot" aria-hidden="true" />
      {children}
    </div>
  );
}

/** Waits for the device's data; once it has answered without any, says so instead. */
export function LoadingCard({ unread = false }: { unread?: boolean }) {
  return unread ? <UnreadCard /> : <WaitingCard>{translate('app.loading')}</WaitingCard>;
}
