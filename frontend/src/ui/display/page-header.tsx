import { memo, useContext, type ReactNode } from 'react';
import { compactContext } from './compact-context';

interface PageHeaderProps {
  eyebrow?: ReactNode;
  title: ReactNode;
  right?: ReactNode;
}

export const PageHeader = memo(function PageHeader({ eyebrow, title, right }: PageHeaderProps) {
  const compact = useContext(compactContext);
  return (
    <header className="pghead row gap12" style={{ flexWrap: 'wrap', justifyContent: 'space-between' }}>
      <div className="stack" style={{ minWidth: 260 }}>
        {compact ? (
          <>
            <h2 className="h2" style={{ fontSize: 20 }}>{title}</h2>
            {eyebrow && <div className="cap">{eyebrow}</div>}
          </>
        ) : (
          <>
            {eyebrow && <div className="eyebrow muted">{eyebrow}</div>}
            <h1 className="h1">{title}</h1>
          </>
        )}
      </div>
      {right && <div className="row gap8">{right}</div>}
    </header>
  );
});
