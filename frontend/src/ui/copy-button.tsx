import { translate } from '../i18n/translate';
import { copyText } from './clipboard';
import { Icon } from './icon';
import { useFlash } from './use-flash';

const COPIED_MS = 1500;

/** Copies the text; says so for a moment when the clipboard took it. */
export function CopyButton({ text }: { text: string }) {
  const [copied, flash] = useFlash(COPIED_MS);
  const copy = () => {
    void copyText(text).then((ok) => ok && flash());
  };
  return (
    <button type="button" className="btn ghost" style={{ minHeight: 32, flex: 'none' }} onClick={copy} data-copied={copied}>
      <Icon name={copied ? 'check' : 'copy'} size={16} />
      {translate(copied ? 'stk.copied' : 'stk.copy')}
    </button>
  );
}
