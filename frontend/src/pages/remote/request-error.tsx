import { translate } from '../../i18n/translate';
import { RequestError } from '../../remote/request-client';
import { ErrorLine } from '../../ui/display/error-line';

/** The text for a failed request call: the call's own failures by `keys`, then the network, else the server. */
export function requestErrorText(e: unknown, keys: Record<string, string>): string {
  const code = e instanceof RequestError ? e.message : 'server';
  if (Object.hasOwn(keys, code)) return translate(keys[code]);
  if (code === 'net') return translate('share.errNet');
  return translate('rm.errServer');
}

export function RequestErrorLine({ text }: { text: string }) {
  return text ? <ErrorLine>{text}</ErrorLine> : null;
}
