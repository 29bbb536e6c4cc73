import { translate } from '../../i18n/translate';
import { Icon } from '../../ui/icon';

interface CopyMessageButtonProps {
  copied: boolean;
  copy: () => void;
  height?: number;
  icon?: boolean;
}

export function CopyMessageButton({ copied, copy, height, icon = false }: CopyMessageButtonProps) {
  return (
    <button type="button" className="btn" style={height ? { minHeight: height } : undefined} onClick={copy} data-copied={copied || undefined}>
      {icon && <Icon name="copy" size={16} />}
      {translate(copied ? 'share.copied' : 'rm.copyMsg')}
    </button>
  );
}
