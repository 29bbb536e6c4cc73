import { translate } from '../i18n/translate';
import { Icon } from './icon';
import { useCopied } from './use-copied';

// The identifier rows' buttons confirm a little more briefly than the others.
const SHOWN_MS = 1500;

/** Copies the text; says so for a moment when the clipboard took it. */
export function CopyButton({ text }: { text: string }) {
  const { copied: shown, copy: copyText } = useCopied(SHOWN_MS);
  const copied = shown !== null;
  const copy = () => copyText(text, true);
  return (
    <button type="button" className="btn ghost" style={{ minHeight: 32, flex: 'none' }} onClick={copy} data-copied={copied}>
      <Icon name={copied ? 'check' : 'copy'} size={16} />
      {translate(copied ? 'stk.copied' : 'stk.copy')}
    </button>
  );
}
