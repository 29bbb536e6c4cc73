import { aiErrorText, AssistantError } from '../../assistant/ai-client';
import { translate } from '../../i18n/translate';
import { ErrorLine } from '../../ui/display/error-line';

export interface BoxError {
  text: string;
  quota: boolean;
}

export const toBoxError = (e: unknown): BoxError => ({ text: aiErrorText(e), quota: e instanceof AssistantError && e.code === 'quota' });

export function BoxErrorLine({ error }: { error: BoxError | null }) {
  if (!error) return null;
  return <ErrorLine data-ai-error={error.quota ? 'quota' : ''}>{error.text}</ErrorLine>;
}

/** A white dot and the waiting text, inside a busy primary button. */
export function BusyLabel() {
  return (
    <span className="row gap8">
      <span className="scan-dot" style={{ background: '#fff' }} aria-hidden="true" />
      {translate('ai.thinking')}
    </span>
  );
}
