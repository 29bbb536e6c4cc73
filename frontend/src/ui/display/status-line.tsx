import { Icon } from '../icon';

export type CardTone = 'ok' | 'warn' | 'err';

/** A tone's icon and text: the check for "ok", the warning sign otherwise. */
export function StatusLine({ tone, text, size = 14 }: { tone: CardTone; text: string; size?: number }) {
  return (
    <span className={`st ${tone}`} style={{ fontSize: size }}>
      <Icon name={tone === 'ok' ? 'check' : 'warn'} size={size + 2} />
      {text}
    </span>
  );
}

export const toneColour = (tone: CardTone): string => `var(--${tone === 'ok' ? 'accent' : tone})`;
