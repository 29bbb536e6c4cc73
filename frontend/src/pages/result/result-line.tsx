import { translate } from '../../i18n/translate';
import type { Tone } from '../../report/check-status-view';
import type { ResultItem } from '../../report/result-groups';
import { Icon } from '../../ui/icon';

const TONE_COLOUR: Partial<Record<Tone, string>> = { ok: 'var(--accent)', warn: 'var(--warn)', err: 'var(--err)' };

export const toneColour = (tone: Tone): string => TONE_COLOUR[tone] ?? 'var(--muted)';

export type LineView = Pick<ResultItem, 'key' | 'name' | 'sub' | 'src' | 'tone' | 'icon' | 'text'>;

/** One line of a result group: icon, name and sub line, source chip, status. */
export function ResultLine({ line }: { line: LineView }) {
  const colour = toneColour(line.tone);
  const marked = line.tone === 'warn' || line.tone === 'err';
  return (
    <div className={marked ? 'it hl' : 'it'} data-line={line.key} data-tone={line.tone}>
      <span style={{ color: colour, flex: 'none', display: 'inline-flex' }}>
        <Icon name={line.icon} size={18} />
      </span>
      <div className="stack grow">
        <span className="nm">{line.name}</span>
        {line.sub && <span className="sub">{line.sub}</span>}
      </div>
      {line.src && <span className={`chip ${line.src}`}>{translate(`src.${line.src}`)}</span>}
      <span style={{ width: 150, flex: 'none', textAlign: 'right', color: colour, fontWeight: 700, fontSize: 14 }}>
        {line.text}
      </span>
    </div>
  );
}
