import { useEffect, type ReactNode } from 'react';
import { translate } from '../i18n/translate';
import { compactContext } from '../ui/display/compact-context';
import { FoldedSection } from './folded-section';

export interface TabPart {
  id: string;
  element: ReactNode;
  fold: string | null;
}

interface TabStackProps {
  parts: TabPart[];
  focus: string;
}

const SCROLL_DELAY_MS = 60;
const SCROLL_MARGIN = 12;

export function TabStack({ parts, focus }: TabStackProps) {
  const first = parts[0]?.id;
  useEffect(() => {
    if (first === focus) return;
    const timer = setTimeout(() => {
      const section = document.getElementById(`part-${focus}`);
      section?.scrollIntoView?.({ behavior: 'smooth', block: 'start' });
    }, SCROLL_DELAY_MS);
    return () => clearTimeout(timer);
  }, [focus, first]);
  return (
    <div className="stack" style={{ gap: 16 }}>
      {parts.map((part, i) => (
        <section
          key={part.id}
          id={`part-${part.id}`}
          style={i === 0 ? undefined : { borderTop: '1px solid var(--line)', paddingTop: 12, scrollMarginTop: SCROLL_MARGIN }}
        >
          <compactContext.Provider value={i > 0}>
            {i > 0 && part.fold ? (
              <FoldedSection title={translate(part.fold)} open={part.id === focus}>
                {part.element}
              </FoldedSection>
            ) : (
              part.element
            )}
          </compactContext.Provider>
        </section>
      ))}
    </div>
  );
}
