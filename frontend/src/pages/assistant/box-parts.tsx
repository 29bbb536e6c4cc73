import { aiErrorText, AssistantError } from '../../assistant/ai-client';
import { translate } from '../../i18n/translate';

export interface BoxError {
  text: string;
  quota: boolean;
}

export const toBoxError = (e: unknown): BoxError => ({ text: aiErrorText(e), quota: e instanceof AssistantError && e.code === 'quota' });

export function ErrorLine({ error }: { error: BoxError | null }) {
  if (!error) return null;
  return (
    <div style={{ color: 'var(--err)', fontSize: 13 }} role="alert" data-ai-error={error.quota ? 'quota' : ''}>
      {error.text}
    </div>
  );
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
