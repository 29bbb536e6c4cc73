import type { ReactNode } from 'react';

type DataAttributes = { [name: `data-${string}`]: string | undefined };

/** What went wrong, in one short line of the error colour, read out as it appears. */
export function ErrorLine({ children, ...data }: { children: ReactNode } & DataAttributes) {
  return (
    <div className="err-line" role="alert" {...data}>
      {children}
    </div>
  );
}
