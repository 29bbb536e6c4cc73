import type { ReactNode } from 'react';
import { translate } from '../../i18n/translate';

/** A soft caption card with a pulsing dot: something is being read. */
export function WaitingCard({ children }: { children: ReactNode }) {
  return (
    <div className="card soft row gap8 cap" data-waiting="">
      <span className="scan-dot" aria-hidden="true" />
      {children}
    </div>
  );
}

export function LoadingCard() {
  return <WaitingCard>{translate('app.loading')}</WaitingCard>;
}
