import { memo } from 'react';
import { Icon } from '../icon';

/** "na": nothing could be read, so nothing is said to be good or bad. */
export type CardTone = 'ok' | 'warn' | 'err' | 'na';

/**
 * A tone's icon and text: the check for "ok", a neutral mark for "na", the warning sign otherwise.
 * A live card's line stays as it is while its tone and text do.
 */
export const StatusLine = memo(function StatusLine({ tone, text, size = 14 }: { tone: CardTone; text: string; size?: number }) {
  return (
    <span className={`st ${tone}`} style={{ fontSize: size }}>
      <Icon name={tone === 'ok' ? 'check' : tone === 'na' ? 'na' : 'warn'} size={size + 2} />
      {text}
    </span>
  );
});

const TONE_VARS: Record<CardTone, string> = { ok: 'accent', warn: 'warn', err: 'err', na: 'muted' };

export const toneColour = (tone: CardTone): string => `var(--${TONE_VARS[tone]})`;
